// linklist-demo task 1
// Right: each value of b, once, when a holds it; appended through a pointer
// to the last link.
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
    Node** end = &made->next;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (holds(a, q->data) && !holds(made, q->data)) {
            *end = new Node{q->data, nullptr};
            end = &(*end)->next;
        }
    }
    return made;
}
