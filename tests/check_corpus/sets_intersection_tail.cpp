// linklist-demo task 1
// Wrong: each new node is linked after tail, but tail is never moved on
// (tail-not-moved): each append cuts off the one before.
struct Node {
    int data;
    Node* next;
};

bool holds(Node* list, int value) {
    for (Node* p = list->next; p != nullptr; p = p->next) {
        if (p->data == value) {
            return true;
        }
    }
    return false;
}

Node* intersection(Node* a, Node* b) {
    Node* made = new Node{0, nullptr};
    Node* tail = made;
    for (Node* q = b->next; q != nullptr; q = q->next) {
        if (holds(a, q->data) && !holds(made, q->data)) {
            tail->next = new Node{q->data, nullptr};
        }
    }
    return made;
}
