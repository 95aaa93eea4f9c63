// linklist-demo task 3
// Right: the values of b once each, then those of a the union lacks, each
// appended through a pointer to the last link.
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
    Node** end = &made->next;
    Node* lists[] = {b, a};
    for (Node* list : lists) {
        for (Node* p = list->next; p != nullptr; p = p->next) {
            if (!holds(made, p->data)) {
                *end = new Node{p->data, nullptr};
                end = &(*end)->next;
            }
        }
    }
    return made;
}
