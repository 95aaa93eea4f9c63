// linklist-demo task 4
// Right: the smaller head first, a's on a tie, appended through a pointer
// to the last link; the rest of the list left over copied after the loop.
struct Node {
    int data;
    Node* next;
};

Node* merge(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node** end = &made->next;
    Node* p = a->next;
    Node* q = b->next;
    while (p != nullptr && q != nullptr) {
        Node** from = q->data < p->data ? &q : &p;
        *end = new Node{(*from)->data, nullptr};
        end = &(*end)->next;
        *from = (*from)->next;
    }
    for (Node* rest = p != nullptr ? p : q; rest != nullptr; rest = rest->next) {
        *end = new Node{rest->data, nullptr};
        end = &(*end)->next;
    }
    return made;
}
