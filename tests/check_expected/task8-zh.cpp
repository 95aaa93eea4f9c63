// linklist-demo task 8
// 任务 8：编写 deleteRange（菜单第 8 项）。
// 摘下并释放所有满足 lower <= data && data <= upper 的结点
// （包括两个边界；lower <= upper）；其余结点保持原来的顺序。
//
// 例子：
//   3 -> 8 -> 5 -> 1 -> 6，lower 为 3，upper 为 5，结果 8 -> 1 -> 6
//
// 规则：
// - 链表用它的头结点表示，头结点不存放值；head->next 是第一个元素。
// - 用 new 分配结点，用 delete 释放结点。
// - 不要写 main，也不要输入或输出：程序会调用你的函数。
//
// 检查：linklist-demo --check=deleteRange.cpp

struct Node {
    int data;
    Node* next;
};

void deleteRange(Node* head, int lower, int upper) {
}
