// linklist-demo task 5
// Wrong: b is taken for a subset as soon as one of its values is found in a
// (any-for-all).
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
    bool subset = b->next == nullptr;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (holds(a, q->data)) {
            subset = true;
            break;
        }
        return false;
    }
    supplement = new Node{0, nullptr};
    Node* tail = supplement;
    for (Node* p = a->next; p != nullptr; p = p->next) {
        if (!holds(b, p->data)) {
            tail->next = new Node{p->data, nullptr};
            tail = tail->next;
        }
    }
    return subset;
}
