// linklist-demo task 6
// Wrong: the sum is added in 32 bits.
struct Node {
    int data;
    Node* next;
};

bool pairSum(Node* head, int target, int& x, int& y) {
    Node* nodes[1000];
    int n = 0;
    for (Node* p = head->next; p != nullptr && n < 1000; p = p->next) {
        nodes[n++] = p;
    }
    int i = 0;
    int j = n - 1;
    // An empty list gives j = -1 and a single node i == j, so neither enters the loop and no node
    // pairs with itself.
    while (i < j) {
        // Unsigned addition wraps, where a signed overflow would be undefined.
        const int sum = static_cast<int>(static_cast<unsigned>(nodes[i]->data) + static_cast<unsigned>(nodes[j]->data));
        if (sum == target) {
            x = nodes[i]->data;
            y = nodes[j]->data;
            return true;
        }
        // Relies on ascending values: for 1, 4, 9 and target 13, 1 + 9 is too small, so i moves on
        // and 4 + 9 matches.
        if (sum < target) {
            ++i;
        } else {
            --j;
        }
    }
    return false;
}
