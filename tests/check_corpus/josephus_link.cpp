// linklist-demo task 9
// Right: a pointer to the link of the person counted.
struct Node {
    int data;
    Node* next;
};

void josephus(int n, int m, int start, int order[]) {
    Node* head = nullptr;
    Node** end = &head;
    for (int person = 1; person <= n; ++person) {
        *end = new Node{person, nullptr};
        end = &(*end)->next;
    }
    Node* last = head;
    // Reads last->next at once, so n must be at least 1.
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = head;
    // The link inside the ring, not the variable head: when person 1 leaves, it is the last node's
    // next that has to change.
    Node** link = &last->next;
    for (int i = 1; i < start; ++i) {
        link = &(*link)->next;
    }
    for (int k = 0; k < n; ++k) {
        for (int counted = 1; counted < m; ++counted) {
            link = &(*link)->next;
        }
        Node* leaving = *link;
        order[k] = leaving->data;
        *link = leaving->next;
        // For the last person link points into leaving itself, so it dangles after this, but the
        // loop ends there.
        delete leaving;
    }
}
