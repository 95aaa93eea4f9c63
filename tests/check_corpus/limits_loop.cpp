// linklist-demo task 8
// A run that never ends, in one case (equal bounds): the others still run.
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    volatile int spin = 0;
    while (lower == 7 && upper == 7) { spin = spin + 1; } // one line: the run is at it whenever it is stopped
    (void)head;
}
