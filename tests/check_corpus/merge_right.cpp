// linklist-demo task 4
// Right: the smaller head first, a's on a tie.
struct Node {
    int data;
    Node* next;
};

Node* merge(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    Node* p = a->next;
    Node* q = b->next;
    while (p != nullptr || q != nullptr) {
        const bool fromA = q == nullptr || (p != nullptr && p->data <= q->data);
        Node*& from = fromA ? p : q;
        tail->next = new Node{from->data, nullptr};
        tail = tail->next;
        from = from->next;
    }
    return made;
}
