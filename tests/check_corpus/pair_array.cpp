// linklist-demo task 6
// Right: the nodes in an array of their own, then x and y walked inwards
// from the two ends, the sum in 64 bits.
struct Node {
    int data;
    Node* next;
};

bool pairSum(Node* head, int target, int& x, int& y) {
    int n = 0;
    for (Node* p = head->next; p != nullptr; p = p->next) {
        ++n;
    }
    Node** nodes = new Node*[n > 0 ? n : 1];
    int k = 0;
    for (Node* p = head->next; p != nullptr; p = p->next) {
        nodes[k++] = p;
    }
    bool found = false;
    for (int i = 0, j = n - 1; i < j && !found;) {
        const long long sum = static_cast<long long>(nodes[i]->data) + nodes[j]->data;
        if (sum == target) {
            x = nodes[i]->data;
            y = nodes[j]->data;
            found = true;
        } else if (sum < target) {
            ++i;
        } else {
            --j;
        }
    }
    delete[] nodes;
    return found;
}
