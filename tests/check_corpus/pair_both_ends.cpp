// linklist-demo task 6
// Wrong: at a sum that is not the target both ends move (both-ends-move).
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
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        const long long sum = static_cast<long long>(nodes[i]->data) + nodes[j]->data;
        if (sum == target) {
            x = nodes[i]->data;
            y = nodes[j]->data;
            return true;
        }
    }
    return false;
}
