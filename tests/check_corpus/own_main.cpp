// linklist-demo task 8
struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {}

int main() { return 0; }
