// linklist-demo task 8
// Wrong: the nodes outside the interval go (interval-inverted).
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    Node* p = head;
    while (p->next != nullptr) {
        Node* q = p->next;
        if (q->data < lower || q->data > upper) {
            p->next = q->next;
            delete q;
        } else {
            p = q;
        }
    }
}
