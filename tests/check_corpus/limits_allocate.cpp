// linklist-demo task 8
// Allocation without end, in one case (values equal to a bound).
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
    while (lower == 3 && upper == 8) {
        head = new Node{lower, head};
    }
}
