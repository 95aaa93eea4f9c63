// linklist-demo task 7
// Right: a pointer to the link.
struct Node {
    int data;
    Node* next;
};

void insertOrdered(Node* head, int value) {
    Node** link = &head->next;
    while (*link != nullptr && (*link)->data < value) {
        link = &(*link)->next;
    }
    *link = new Node{value, *link};
}
