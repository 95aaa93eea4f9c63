// linklist-demo task 7
// Wrong: the predecessor's link is set first, so the new node links to
// itself (link-order-lost-rest).
struct Node {
    int data;
    Node* next;
};

void insertOrdered(Node* head, int value) {
    Node* p = head;
    while (p->next != nullptr && p->next->data < value) {
        p = p->next;
    }
    Node* node = new Node;
    node->data = value;
    p->next = node;
    node->next = p->next;
}
