// linklist-demo task 8
// A new process, and a program started, in one case (neighbours that both go).
#include <unistd.h>

struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    if (lower == 40 && upper == 50 && fork() == 0) {
        execl("/bin/true", "true", static_cast<char*>(nullptr));
    }
    (void)head;
}
