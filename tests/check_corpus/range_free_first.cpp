// linklist-demo task 8
// Wrong: the node is freed before its link is read (free-before-relink).
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    Node* prev = head;
    Node* p = head->next;
    while (p != nullptr) {
        if (lower <= p->data && p->data <= upper) {
            delete p;
            prev->next = p->next;
            p = prev->next;
        } else {
            prev = p;
            p = p->next;
        }
    }
}
