// linklist-demo task 2
// Wrong: the values a holds, and b's repeats, are deleted from b itself,
// and b is returned: no new list, and b is changed.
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

Node* difference(Node* a, Node* b) {
    for (Node* p = b; p->next != nullptr;) {
        Node* q = p->next;
        bool seen = holds(a, q->data);
        for (Node* r = b->next; r != q && !seen; r = r->next) {
            seen = r->data == q->data;
        }
        if (seen) {
            p->next = q->next;
            delete q;
        } else {
            p = q;
        }
    }
    return b;
}
