// linklist-demo task 8
// Wrong: the node is unlinked, never freed (unlink-without-free).
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    Node* p = head;
    while (p->next != nullptr) {
        if (lower <= p->next->data && p->next->data <= upper) {
            p->next = p->next->next;
        } else {
            p = p->next;
        }
    }
}
