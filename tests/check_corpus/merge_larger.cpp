// linklist-demo task 4
// Wrong: of the two values at hand the larger is taken (merge-takes-larger).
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
        Node*& from = p->data >= q->data ? p : q;
        tail->next = new Node{from->data, nullptr};
        tail = tail->next;
        from = from->next;
    }
    for (Node* rest = p != nullptr ? p : q; rest != nullptr; rest = rest->next) {
        tail->next = new Node{rest->data, nullptr};
        tail = tail->next;
    }
    return made;
}
