// linklist-demo task 2
// Wrong: b's values are copied once each, then those a holds are deleted
// from the copy, freeing the node before its link is read
// (free-before-relink).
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
    Node* p = made;
    while (p->next != nullptr) {
        Node* q = p->next;
        if (holds(a, q->data)) {
            delete q;
            p->next = q->next;
        } else {
            p = q;
        }
    }
    return made;
}
