// linklist-demo task 8
// Wrong: the walk reads past the end of the list.
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    Node* p = head;
    while (p != nullptr) {
        Node* q = p->next;
        if (lower <= q->data && q->data <= upper) {
            p->next = q->next;
            delete q;
        } else {
            p = q;
        }
    }
}
