// linklist-demo task 7
// Wrong: the value always goes first (insert-breaks-order).
struct Node {
    int data;
    Node* next;
};

void insertOrdered(Node* head, int value) {
    head->next = new Node{value, head->next};
}
