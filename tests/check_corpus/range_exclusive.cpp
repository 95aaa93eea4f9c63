// linklist-demo task 8
// Wrong: the bounds are taken as excluded (bound-exclusive).
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    Node* p = head;
    while (p->next != nullptr) {
        Node* q = p->next;
        if (lower < q->data && q->data < upper) {
            p->next = q->next;
            delete q;
        } else {
            p = q;
        }
    }
}
