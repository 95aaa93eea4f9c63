// linklist-demo task 2
// Right: each value of b, once, when a does not hold it; appended after a
// tail pointer.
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
        if (!holds(a, q->data) && !holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    return made;
}
