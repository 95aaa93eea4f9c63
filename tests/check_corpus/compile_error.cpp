// linklist-demo task 8
struct Node {
    int data;
    Node* next;
};

// Needs a non-null head: p->next is read before any test.
void deleteRange(Node* head, int lower, int upper) {
    Node* p = head
    while (p->next != nullptr) {
        p = p->next;
    }
}
