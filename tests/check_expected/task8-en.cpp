// linklist-demo task 8
// Task 8: write deleteRange (menu entry 8).
// Unlink and free every node with lower <= data && data <= upper (both bounds
// included; lower <= upper); the other nodes keep their order.
//
// Example:
//   3 -> 8 -> 5 -> 1 -> 6 with lower 3, upper 5 gives 8 -> 1 -> 6
//
// Rules:
// - A list is its head node, which holds no value; head->next is the first element.
// - Allocate nodes with new and free them with delete.
// - Write no main and no input or output: the program calls your function.
//
// Check it with: linklist-demo --check=deleteRange.cpp

struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
}
