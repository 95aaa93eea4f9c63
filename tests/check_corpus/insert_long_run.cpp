// linklist-demo task 7
// Wrong: on an empty list it counts for a long while and inserts nothing;
// its run is longer than the most lines traced.
struct Node {
    int data;
    Node* next;
};

void insertOrdered(Node* head, int value) {
    if (head->next == nullptr) {
        int counted = 0;
        while (counted < 30000) {
            ++counted;
        }
        return;
    }
    Node* p = head;
    while (p->next != nullptr && p->next->data < value) {
        p = p->next;
    }
    p->next = new Node{value, p->next};
}
