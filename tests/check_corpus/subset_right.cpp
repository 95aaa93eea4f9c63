// linklist-demo task 5
// Right: every value of b looked up in a; the supplement of a's values that b lacks.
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
    Node* tail = supplement;
    for (Node* p = a->next; p != nullptr; p = p->next) {
        if (!holds(b, p->data)) {
            tail->next = new Node{p->data, nullptr};
            tail = tail->next;
        }
    }
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (!holds(a, q->data)) {
            return false;
        }
    }
    return true;
}
