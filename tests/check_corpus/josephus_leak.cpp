// linklist-demo task 9
// Wrong: the people who leave are unlinked, never freed.
struct Node {
    int data;
    Node* next;
};

void josephus(int n, int m, int start, int order[]) {
    Node* first = new Node{1, nullptr};
    Node* last = first;
    for (int person = 2; person <= n; ++person) {
        last->next = new Node{person, nullptr};
        last = last->next;
    }
    last->next = first;
    // Starting one behind person 1 keeps the predecessor at hand, which unlinking in a singly
    // linked ring needs.
    Node* before = last;
    for (int i = 1; i < start; ++i) {
        before = before->next;
    }
    for (int k = 0; k < n; ++k) {
        // The person at before->next already counts as 1, so m - 1 steps suffice: with n = 5, m =
        // 3, start = 1, before goes 5, 1, 2 and person 3 leaves.
        for (int counted = 1; counted < m; ++counted) {
            before = before->next;
        }
        Node* leaving = before->next;
        order[k] = leaving->data;
        before->next = leaving->next;
    }
}
