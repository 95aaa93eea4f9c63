// linklist-demo task 7
// Right: a predecessor walk.
struct Node {
    int data;
    Node* next;
};

void insertOrdered(Node* head, int value) {
    Node* p = head;
    // Strictly less, so a value already present gets the new node in front of it.
    while (p->next != nullptr && p->next->data < value) {
        p = p->next;
    }
    Node* node = new Node;
    node->data = value;
    // Must come before p->next changes, which holds the only way to the rest.
    node->next = p->next;
    p->next = node;
}
