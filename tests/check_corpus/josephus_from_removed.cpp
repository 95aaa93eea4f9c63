// linklist-demo task 9
// Wrong: after someone leaves, the count starts again at the person who just
// left (count-from-removed): the first round is right, the others one short.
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
    Node* before = last;
    for (int i = 1; i < start; ++i) {
        before = before->next;
    }
    for (int k = 0; k < n; ++k) {
        // The one who left says 1 again, so one count fewer after the first round.
        const int counts = k == 0 ? m - 1 : m - 2;
        for (int counted = 0; counted < counts; ++counted) {
            before = before->next;
        }
        Node* leaving = before->next;
        order[k] = leaving->data;
        before->next = leaving->next;
        delete leaving;
    }
}
