// linklist-demo task 8
// Wrong: after a deletion the walk moves on as well (skip-after-delete), and
// when the last node goes it moves on to NULL and reads through it.
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    Node* p = head;
    while (p->next != nullptr) {
        Node* q = p->next;
        if (lower <= q->data && q->data <= upper) {
            p->next = q->next;
            delete q;
        }
        p = p->next;
    }
}
