// linklist-demo task 5
// Right: the test stops at the first value of b that a lacks; the
// supplement appended through a pointer to its last link.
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
    Node** end = &supplement->next;
    for (Node* p = a->next; p != nullptr; p = p->next) {
        if (!holds(b, p->data)) {
            *end = new Node{p->data, nullptr};
            end = &(*end)->next;
        }
    }
    return true;
}
