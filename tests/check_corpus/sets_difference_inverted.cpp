// linklist-demo task 2
// Wrong: the test is read the other way round: the values of b that a
// holds are kept, those it lacks dropped (set-op-confused, zero-is-a-position).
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
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (holds(a, q->data) && !holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    return made;
}
