// Right: a pointer to the link.
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    for (Node** link = &head->next; *link != nullptr;) {
        Node* node = *link;
        if (node->data >= lower && node->data <= upper) {
            *link = node->next;
            // link stays where it is and now leads to the following node, so neighbours in range
            // are both deleted.
            delete node;
        } else {
            link = &node->next;
        }
    }
}
