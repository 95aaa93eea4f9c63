// linklist-demo task 6
// Wrong: the ends are moved the other way round (wrong-end-moves): a sum
// too small moves the right end back.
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
    while (i < j) {
        const long long sum = static_cast<long long>(nodes[i]->data) + nodes[j]->data;
        if (sum == target) {
            x = nodes[i]->data;
            y = nodes[j]->data;
            return true;
        }
        if (sum < target) {
            --j;
        } else {
            ++i;
        }
    }
    return false;
}
