// linklist-demo task 1
// Wrong: the intersection is right, but then list a, head node and all, is
// freed, though it was only given to be read.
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

Node* intersection(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (holds(a, q->data) && !holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
            tail = tail->next;
        }
    }
    while (a != nullptr) {
        Node* next = a->next;
        delete a;
        a = next;
    }
    return made;
}
