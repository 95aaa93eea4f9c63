// linklist-demo task 4
// Wrong: the merge stops when one list ends (merge-stops-early).
struct Node {
    int data;
    Node* next;
};

Node* merge(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    Node* p = a->next;
    Node* q = b->next;
    while (p != nullptr && q != nullptr) {
        Node*& from = p->data <= q->data ? p : q;
        tail->next = new Node{from->data, nullptr};
        tail = tail->next;
        from = from->next;
    }
    return made;
}
