// linklist-demo task 4
// Wrong: at equal values one is appended and both lists move on
// (merge-drops-equal): the other equal value is lost.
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
        if (p->data < q->data) {
            tail->next = new Node{p->data, nullptr};
            p = p->next;
        } else if (q->data < p->data) {
            tail->next = new Node{q->data, nullptr};
            q = q->next;
        } else {
            tail->next = new Node{p->data, nullptr};
            p = p->next;
            q = q->next;
        }
        tail = tail->next;
    }
    for (Node* rest = p != nullptr ? p : q; rest != nullptr; rest = rest->next) {
        tail->next = new Node{rest->data, nullptr};
        tail = tail->next;
    }
    return made;
}
