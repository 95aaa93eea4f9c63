// linklist-demo task 8
// Output without end.
#include <cstdio>

struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    for (;;) {
        std::printf("%d %d %p\n", lower, upper, static_cast<void*>(head));
    }
}
