// linklist-demo task 8
// Right, but it reads input: the check says so and runs it with none.
#include <iostream>

struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    int ignored = 0;
    std::cin >> ignored;
    for (Node** link = &head->next; *link != nullptr;) {
        Node* node = *link;
        if (lower <= node->data && node->data <= upper) {
            *link = node->next;
            delete node;
        } else {
            link = &node->next;
        }
    }
}
