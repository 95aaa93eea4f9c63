// linklist-demo task 1
// Wrong: the position 0 that says "not there" is taken for a position
// (zero-is-a-position): every value of b is kept.
struct Node {
    int data;
    Node* next;
};

// The position of the value in the list, from 1; 0 when it is not there.
int positionOf(Node* list, int value) {
    int position = 1;
    for (Node* p = list->next; p != nullptr; p = p->next, ++position) {
        if (p->data == value) {
            return position;
        }
    }
    return 0;
}

Node* intersection(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (positionOf(a, q->data) >= 0 && positionOf(made, q->data) == 0) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    return made;
}
