// linklist-demo task 3
// Right: the values of b once each, then those of a that b lacks.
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
    Node* lists[] = {b, a};
    for (Node* list : lists) {
        for (Node* q = list->next; q != nullptr; q = q->next) {
            if (!holds(made, q->data)) {
                tail->next = new Node{q->data, nullptr};
                tail = tail->next;
            }
        }
    }
    return made;
}
