// linklist-demo task 2
// Wrong: b's values are copied once each, then those a holds are deleted
// from the copy, and after each deletion the walk moves on as well
// (skip-after-delete): the node that moved up is never tested.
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
        if (!holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    for (Node* p = made; p != nullptr && p->next != nullptr; p = p->next) {
        if (holds(a, p->next->data)) {
            Node* gone = p->next;
            p->next = gone->next;
            delete gone;
        }
    }
    return made;
}
