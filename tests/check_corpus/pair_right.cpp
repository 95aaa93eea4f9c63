// linklist-demo task 6
// Right: x from the front, y from the back, in 64 bits.
struct Node {
    int data;
    Node* next;
};

// The values must ascend; x and y are set only on true, and an empty or one-node list gives false.
bool pairSum(Node* head, int target, int& x, int& y) {
    int n = 0;
    for (Node* p = head->next; p != nullptr; p = p->next) {
        ++n;
    }
    int i = 1;
    int j = n;
    while (i < j) {
        Node* left = head->next;
        for (int k = 1; k < i; ++k) {
            left = left->next;
        }
        Node* right = head->next;
        for (int k = 1; k < j; ++k) {
            right = right->next;
        }
        // Widening one operand first makes the addition 64-bit, so 2147483647 + 1 cannot overflow
        // int and match a negative target.
        const long long sum = static_cast<long long>(left->data) + right->data;
        if (sum == target) {
            x = left->data;
            y = right->data;
            return true;
        }
        if (sum < target) {
            ++i;
        } else {
            --j;
        }
    }
    return false;
}
