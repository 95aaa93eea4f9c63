// linklist-demo task 3
// Wrong: the values of a that b lacks are put in new nodes that tail moves
// to, but nothing links them in (append-unlinked): they leak.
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

Node* unionOf(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (!holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    for (Node* p = a->next; p != nullptr; p = p->next) {
        if (!holds(made, p->data)) {
            tail = new Node{p->data, nullptr};
        }
    }
    return made;
}
