// LinkNode and LinkList: a singly linked list with a head node, a tail pointer
// and a stored element count, whose elements are addressed by positions that
// count from 1.
//
// Invariants, kept by every operation and checked by isValid():
//   1. Following next from the head node visits exactly len data nodes and
//      ends at a null pointer; tail is the last node visited (the head node
//      when len is 0), so tail->next is always null.
//   2. Position k, 1 <= k <= len, is the k-th node after the head node.
//   3. len is never negative.
//   4. The list owns all its nodes, the head node included.
//   5. Lists are never copied or assigned.
// A list whose head node could not be obtained has head == tail == nullptr
// and len == 0: it behaves as empty and refuses every change.
//
// Nodes come from new (std::nothrow); when no node can be had, appendElem and
// insertElem return false and leave the list unchanged.
//
// A list given a monitor (list_monitor.h, which says how each counter grows)
// adds what every operation costs to its counters and reports its changes;
// without one an operation only tests one null pointer.
#pragma once

#include <cassert>
#include <iostream>
#include <new>
#include <string>
#include <type_traits>

#include "gbk_text.h"
#include "list_monitor.h"

template <typename T> struct LinkNode {
    T data;            // the element; never set nor read in the head node
    LinkNode<T>* next; // the following node; null in the last node
};

// What deleteDuplicate tells whoever watches it; the default watches nothing.
struct NoRepeatObserver {
    // The element at j, equal to the one at i, was removed.
    void repeatRemoved(int /*i*/, int /*j*/) {}
};

template <typename T> class ListWorkbench;

template <typename T> class LinkList {
  public:
    // Makes an empty list with a fresh head node, reporting to the monitor
    // when one is given. Constant time.
    explicit LinkList(ListMonitor* monitor = nullptr)
        : len(0), head(newHeadNode()), tail(head), monitor_(monitor) {
        if (head == nullptr) {
            std::cout << "\n\tMemory Allocated Failed!" << std::endl;
            return;
        }
        note(allocatedOne());
        head->next = nullptr;
        checkInvariants();
    }

    // Releases every data node, then the head node. Linear time.
    ~LinkList() {
        clear();
        if (head != nullptr) {
            delete head;
            note(ListCounters{0, 0, 0, 1});
        }
    }

    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;

    // The monitor the list reports to, or null; another from now on.
    ListMonitor* monitor() const { return monitor_; }
    void setMonitor(ListMonitor* monitor) { monitor_ = monitor; }

    // True when the list holds no element. Constant time.
    bool isEmpty() const { return len <= 0; }

    // The number of elements. Constant time.
    int getLen() const { return len; }

    // Releases every data node; the head node stays. Linear time.
    void clear() {
        if (head == nullptr) {
            return;
        }
        LinkNode<T>* node = head->next;
        while (node != nullptr) {
            LinkNode<T>* following = node->next;
            delete node;
            node = following;
        }
        note(ListCounters{0, len, 0, len});
        len = 0;
        tail = head;
        head->next = nullptr;
        checkInvariants();
    }

    // Copies the element at loc into e; silent refusal outside 1..len.
    // Linear in loc.
    bool getElem(T& e, int loc) const {
        if (loc <= 0 || loc > len) {
            return false;
        }
        e = nodeAt(loc)->data;
        note(visited(loc));
        return true;
    }

    // Overwrites the element at loc with e; silent refusal outside 1..len.
    // Linear in loc.
    bool setElem(T e, int loc) {
        if (loc <= 0 || loc > len) {
            return false;
        }
        LinkNode<T>* node = nodeAt(loc);
        note(visited(loc), ListChange::Kind::kSet, loc, e, node->data);
        node->data = e;
        return true;
    }

    // Position of the first element equal to e, or 0. Linear time.
    int locateElem(T e) const {
        int position = 1;
        for (LinkNode<T>* node = firstNode(); node != nullptr; node = node->next, ++position) {
            if (node->data == e) {
                note(ListCounters{position, position, 0, 0});
                return position;
            }
        }
        note(ListCounters{len, len, 0, 0});
        return 0;
    }

    // Inserts e so that it then stands at loc (1..len + 1). Linear in loc.
    bool insertElem(T e, int loc) {
        if (loc <= 0 || loc > len + 1) {
            std::cout << gbk::kInsertOutOfRange;
            return false;
        }
        LinkNode<T>* node = newNode(e);
        if (node == nullptr) {
            return false;
        }
        LinkNode<T>* predecessor = nodeAt(loc - 1);
        node->next = predecessor->next;
        predecessor->next = node; // @container-link
        ++len;
        if (loc == len) {
            tail = node;
        }
        note(ListCounters{0, loc - 1, 1, 0}, ListChange::Kind::kInsert, loc, e, e);
        checkInvariants();
        return true;
    }

    // Adds e after the last element. Constant time.
    bool appendElem(T e) {
        LinkNode<T>* node = newNode(e);
        if (node == nullptr) {
            return false;
        }
        tail->next = node;
        tail = node; // @container-append
        ++len;
        note(allocatedOne(), ListChange::Kind::kInsert, len, e, e);
        checkInvariants();
        return true;
    }

    // Removes the element at loc (1..len) and hands its value out in e.
    // Linear in loc.
    bool deleteElem(T& e, int loc) {
        if (loc <= 0 || loc > len) {
            std::cout << gbk::kDeleteOutOfRange << std::endl;
            return false;
        }
        LinkNode<T>* predecessor = nodeAt(loc - 1);
        LinkNode<T>* removed = predecessor->next;
        e = removed->data;
        predecessor->next = removed->next; // @container-unlink
        delete removed;
        if (loc == len) {
            tail = predecessor;
        }
        --len;
        note(ListCounters{0, loc - 1, 0, 1}, ListChange::Kind::kErase, loc, e, e);
        checkInvariants();
        return true;
    }

    // Writes the list on one line, each element followed by a tab, to
    // standard output or the stream given; true when the list had elements.
    // Given a width, it breaks the line between elements so that none passes
    // it (a tab reaches the next multiple of 8). Linear time.
    bool printList(std::ostream& out = std::cout, int width = 0) const {
        if (len == 0) {
            out << gbk::kEmptyList << std::endl;
            return false;
        }
        out << std::endl;
        int column = 0;
        for (LinkNode<T>* node = firstNode(); node != nullptr; node = node->next) {
            if (width > 0) {
                const int digits = static_cast<int>(std::to_string(node->data).size());
                if (column > 0 && column + digits > width) {
                    out << '\n';
                    column = 0;
                }
                column = (column + digits) / 8 * 8 + 8;
            }
            out << node->data << "\t";
        }
        note(visited(len));
        out << std::endl;
        return true;
    }

    // Removes every element equal to an earlier one, keeping first
    // occurrences in order. Quadratic in the length, plus the positional
    // walks of the removals. The observer, when given, is told of each
    // removal: the position kept (i) and the one the repeat stood at (j).
    template <typename Observer = NoRepeatObserver> bool deleteDuplicate(Observer&& observer = {}) {
        LinkNode<T>* p = firstNode();
        long long compared = 0;
        int walked = 0;
        for (int i = 1; i <= len; ++i, p = p->next) {
            ++walked;
            LinkNode<T>* q = p->next;
            int j = i + 1;
            while (j <= len) {
                ++compared;
                if (q->data == p->data) {
                    q = q->next;
                    T dropped;
                    deleteElem(dropped, j); // @repeat-delete
                    observer.repeatRemoved(i, j);
                } else {
                    q = q->next;
                    ++j;
                }
            }
        }
        note(ListCounters{compared, walked + compared, 0, 0});
        return true;
    }

    // The element at loc, read as getElem(e, loc) reads it: for a test
    // written in one expression (value > s.getElem(i)). T{} outside 1..len.
    // Linear in loc.
    T getElem(int loc) const {
        T e{};
        getElem(e, loc);
        return e;
    }

    // Hands every element to f, front to back, without counting: for showing
    // a list beside the algorithm that works on it. Linear time.
    template <typename F> void forEachElem(F&& f) const {
        for (const LinkNode<T>* node = firstNode(); node != nullptr; node = node->next) {
            f(node->data);
        }
    }

    // Checks every invariant by walking the chain. Linear time.
    bool isValid() const {
        if (head == nullptr) {
            return tail == nullptr && len == 0;
        }
        if (len < 0) {
            return false;
        }
        const LinkNode<T>* last = head;
        int count = 0;
        for (const LinkNode<T>* node = head->next; node != nullptr; node = node->next) {
            last = node;
            if (++count > len) {
                return false;
            }
        }
        return count == len && last == tail && tail->next == nullptr;
    }

  private:
    // Practice mode's workbench (list_workbench.h) relinks the nodes of the
    // list it owns one statement at a time, keeping every invariant above.
    friend class ListWorkbench<T>;

    // The node at position loc, 0 meaning the head node; loc must be valid.
    LinkNode<T>* nodeAt(int loc) const {
        LinkNode<T>* node = head;
        while (loc-- > 0) {
            node = node->next;
        }
        return node;
    }

    LinkNode<T>* firstNode() const { return head == nullptr ? nullptr : head->next; }

    // Nodes come from two places only: head nodes from newHeadNode(), data
    // nodes from newNode(). The fault-injection build tells the two kinds
    // apart by these two call sites (tests/faults/fault_hooks.cpp), so keep
    // them apart: merged, its tests could no longer refuse one kind alone.

    // A new list's head node, or null when no memory can be had.
    static LinkNode<T>* newHeadNode() { return countedRefusal(new (std::nothrow) LinkNode<T>); }

    // A detached data node holding e, or null when the list has no head node
    // or no memory can be had.
    LinkNode<T>* newNode(T e) {
        if (head == nullptr) {
            return nullptr;
        }
        LinkNode<T>* node = countedRefusal(new (std::nothrow) LinkNode<T>);
        if (node != nullptr) {
            node->data = e;
            node->next = nullptr;
        }
        return node;
    }

    // The work of an operation that walked `count` next pointers, or that
    // obtained one node: counters in their order (comparisons, visits,
    // allocated, released).
    static ListCounters visited(long long count) { return ListCounters{0, count, 0, 0}; }
    static ListCounters allocatedOne() { return ListCounters{0, 0, 1, 0}; }

    // Hands the work of an operation to the monitor, when there is one.
    void note(const ListCounters& work) const {
        if (monitor_ != nullptr) {
            monitor_->work(this, work, nullptr);
        }
    }

    // The same for an operation that changed an element.
    void note(const ListCounters& work, ListChange::Kind kind, int position, const T& value,
              const T& previous) const {
        if (monitor_ != nullptr) {
            if constexpr (std::is_same_v<T, int>) {
                const ListChange change{kind, position, value, previous};
                monitor_->work(this, work, &change);
            } else {
                monitor_->work(this, work, nullptr);
            }
        }
    }

    // Debug builds check the invariants after every change.
    void checkInvariants() const { assert(isValid()); }

    int len;               // number of elements (data nodes after the head node)
    LinkNode<T>* head;     // the head node; holds no element
    LinkNode<T>* tail;     // the node at position len, or head when empty
    ListMonitor* monitor_; // counts the work and takes the changes; null: none
};

// Counts one comparison an algorithm made on the elements of a list, on its
// monitor, and hands the result back.
template <typename T> bool compared(const LinkList<T>& on, bool result) {
    return compared(on.monitor(), result);
}
