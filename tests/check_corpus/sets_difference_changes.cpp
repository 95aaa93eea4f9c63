// linklist-demo task 2
// Wrong: the values a holds are deleted from b itself, and what is left of
// b is copied: the result is right, but b is changed.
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

Node* difference(Node* a, Node* b) {
    Node* p = b;
    while (p->next != nullptr) {
        if (holds(a, p->next->data)) {
            Node* q = p->next;
            p->next = q->next;
            delete q;
        } else {
            p = p->next;
        }
    }
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (!holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    return made;
}
