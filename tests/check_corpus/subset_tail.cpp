// linklist-demo task 5
// Wrong: each value of the supplement is linked after tail, but tail is
// never moved on (tail-not-moved): only the last stays, the others leak.
struct Node {
    int data;
    Node* next;
};

bool holds(Node* list, int value) {
    for (Node* p = list->next; p != nullptr; p = p->next) {
        if (p->data == value) {
            return true;
        }
    }
    return false;
}

bool isSubset(Node* a, Node* b, Node*& supplement) {
    supplement = new Node{0, nullptr};
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (!holds(a, q->data)) {
            return false;
        }
    }
    Node* tail = supplement;
    for (Node* p = a->next; p != nullptr; p = p->next) {
        if (!holds(b, p->data)) {
            tail->next = new Node{p->data, nullptr};
        }
    }
    return true;
}
