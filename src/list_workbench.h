// ListWorkbench: a list of the program's own container on which practice
// mode carries out a mistaken move, one pointer statement at a time, to show
// what the move would do. It owns its list and every node it touches.
//
// Rules it keeps:
//   1. The list is valid (LinkList::isValid) after every operation. Where a
//      move would leave a pointer the container cannot hold (tail short of
//      the last node or off the chain, a node that points at itself, a link
//      read from a freed node), the list ends where the chain that a walk
//      from the head can follow ends, and the workbench notes what that
//      pointer would hold instead.
//   2. A node that a move leaves unreachable from the head is set aside:
//      leaked (unlinked, or never linked, and not freed) or lost (cut off
//      with the rest of the chain). Set-aside nodes are counted and freed
//      when the workbench goes; their next pointers are never followed.
//   3. No freed node is ever read: the rest behind a node that is freed
//      before it is unlinked is set aside before the node is freed.
// A node that cannot be had throws std::bad_alloc, as memory that runs out
// anywhere else in a run does.
#pragma once

#include <new>
#include <vector>

#include "linklist.h"

template <typename T> class ListWorkbench {
  public:
    // A list of these values, reporting to no monitor: it counts nothing.
    explicit ListWorkbench(const std::vector<T>& values) {
        for (const T& value : values) {
            append(value);
        }
    }

    ~ListWorkbench() {
        for (LinkNode<T>* node : leaked_) {
            delete node;
        }
        for (LinkNode<T>* node : lost_) {
            delete node;
        }
    }

    ListWorkbench(const ListWorkbench&) = delete;
    ListWorkbench& operator=(const ListWorkbench&) = delete;

    const LinkList<T>& list() const { return list_; }

    // ------------------------------------------------------------ the statements
    // Positions count from 1, as the list's do; each must be valid.

    // predecessor->next = removed->next; delete removed (the container's deleteElem).
    void unlinkAndFree(int position) {
        T value{};
        list_.deleteElem(value, position);
    }

    // predecessor->next = removed->next, without delete: the node leaks.
    void unlinkOnly(int position) {
        leaked_.reserve(leaked_.size() + 1);
        LinkNode<T>* predecessor = list_.nodeAt(position - 1);
        LinkNode<T>* removed = predecessor->next;
        predecessor->next = removed->next;
        if (removed == list_.tail) {
            list_.tail = predecessor;
        }
        --list_.len;
        leaked_.push_back(removed);
        list_.checkInvariants();
    }

    // delete removed; predecessor->next = removed->next: the link is read from
    // the freed node, so the rest of the chain is lost. The rest is set aside
    // first; the predecessor ends the list, its next noted as read from freed
    // memory.
    void freeThenUnlink(int position) {
        freeLinked(position);
        readFreedAt_ = position - 1;
        list_.checkInvariants();
    }

    // delete removed alone: the node is freed while the predecessor still
    // links to it. The rest is set aside as lost (no walk may pass the freed
    // node); the predecessor ends the list, its next noted as a freed node.
    void freeOnly(int position) {
        freeLinked(position);
        linksToFreedAt_ = position - 1;
        list_.checkInvariants();
    }

    // tail->next = node; tail = node (the container's appendElem).
    void append(T value) {
        if (!list_.appendElem(value)) {
            throw std::bad_alloc();
        }
    }

    // tail = node alone: no node links to the new one, which leaks; tail
    // would point off the chain (noted; the list keeps its own tail).
    void appendTailOnly(T value) {
        leaked_.reserve(leaked_.size() + 1);
        leaked_.push_back(newNode(value));
        tailOffChain_ = true;
    }

    // tail = node; tail->next = node: the second statement links the new
    // node to itself, and no node of the list links to it: it leaks, a loop
    // of one (noted); tail would point off the chain.
    void appendTailFirst(T value) {
        leaked_.reserve(leaked_.size() + 1);
        LinkNode<T>* node = newNode(value);
        node->next = node; // never followed: set-aside nodes are freed, not walked
        leaked_.push_back(node);
        tailOffChain_ = true;
        leakedLoop_ = true;
    }

    // tail->next = node alone: the node is linked, but tail stays on the node
    // before it (noted as its position; 0 for the head node).
    void appendLinkOnly(T value) {
        const int before = list_.len;
        append(value);
        tailBehindAt_ = before;
    }

    // node->next = predecessor->next; predecessor->next = node (insertElem).
    void insert(int position, T value) {
        if (!list_.insertElem(value, position)) {
            throw std::bad_alloc();
        }
    }

    // predecessor->next = node; node->next = predecessor->next: the second
    // statement reads the link just set, so the node points at itself and
    // the rest of the chain is lost. The node ends the list, its next noted
    // as pointing at itself.
    void insertLinkFirst(int position, T value) {
        LinkNode<T>* predecessor = list_.nodeAt(position - 1);
        reserveLost(predecessor->next); // first: once the node is had, nothing may throw and leak it
        LinkNode<T>* node = newNode(value);
        setAsideFrom(predecessor->next);
        predecessor->next = node;
        list_.tail = node;
        list_.len = position;
        pointsAtItselfAt_ = position;
        list_.checkInvariants();
    }

    // predecessor->next = node alone: the node is linked in, its next still
    // null, so the rest of the chain behind it is lost; the node ends the list.
    void insertPredecessorOnly(int position, T value) {
        LinkNode<T>* predecessor = list_.nodeAt(position - 1);
        reserveLost(predecessor->next); // first: once the node is had, nothing may throw and leak it
        LinkNode<T>* node = newNode(value);
        setAsideFrom(predecessor->next);
        predecessor->next = node;
        list_.tail = node;
        list_.len = position;
        list_.checkInvariants();
    }

    // node->next = predecessor->next alone: no node links to the new one, which leaks.
    void insertNodeOnly(T value) {
        leaked_.reserve(leaked_.size() + 1);
        leaked_.push_back(newNode(value));
    }

    // The element at position becomes value (setElem).
    void set(int position, T value) { list_.setElem(value, position); }

    // ------------------------------------------------------------ what it left

    // The values a walk from the head reaches, in order.
    std::vector<T> values() const {
        std::vector<T> reached;
        list_.forEachElem([&reached](const T& value) { reached.push_back(value); });
        return reached;
    }

    // Nodes unlinked (or never linked) and not freed, and nodes cut off with
    // the rest of the chain, by value, in the order they were set aside.
    std::vector<T> leaked() const { return valuesOf(leaked_); }
    std::vector<T> lost() const { return valuesOf(lost_); }

    // Where a pointer would stand that the container cannot hold: the
    // position of the node whose next was read from a freed node, or that
    // points at itself; the position tail stays at (0: the head node); -1
    // where none does. tailOffChain: tail points at a node no node links to.
    int readFreedAt() const { return readFreedAt_; }
    // The position of the node whose next is a freed node (0: the head node); -1 where none is.
    int linksToFreedAt() const { return linksToFreedAt_; }
    int pointsAtItselfAt() const { return pointsAtItselfAt_; }
    int tailBehindAt() const { return tailBehindAt_; }
    bool tailOffChain() const { return tailOffChain_; }
    // A leaked node points at itself.
    bool leakedLoop() const { return leakedLoop_; }

  private:
    LinkNode<T>* newNode(T value) {
        LinkNode<T>* node = list_.newNode(value);
        if (node == nullptr) {
            throw std::bad_alloc();
        }
        return node;
    }

    // Sets aside, as lost, the chain from node on; reserved first, so that a
    // vector that cannot grow leaves every node with its list.
    void setAsideFrom(LinkNode<T>* node) {
        reserveLost(node);
        for (LinkNode<T>* n = node; n != nullptr; n = n->next) {
            lost_.push_back(n);
        }
    }

    // Room in lost_ for the chain from node on.
    void reserveLost(const LinkNode<T>* node) {
        std::size_t count = 0;
        for (const LinkNode<T>* n = node; n != nullptr; n = n->next) {
            ++count;
        }
        lost_.reserve(lost_.size() + count);
    }

    // Frees the node at position while its predecessor still links to it:
    // the rest is set aside as lost (no walk may pass a freed node) and the
    // predecessor ends the list. The caller notes what the link now holds.
    void freeLinked(int position) {
        LinkNode<T>* predecessor = list_.nodeAt(position - 1);
        LinkNode<T>* removed = predecessor->next;
        setAsideFrom(removed->next);
        delete removed;
        cutAfter(predecessor, position - 1);
    }

    // The list ends at `last`, the node at position `at` (0: the head node).
    void cutAfter(LinkNode<T>* last, int at) {
        last->next = nullptr;
        list_.tail = last;
        list_.len = at;
    }

    static std::vector<T> valuesOf(const std::vector<LinkNode<T>*>& nodes) {
        std::vector<T> values;
        for (const LinkNode<T>* node : nodes) {
            values.push_back(node->data);
        }
        return values;
    }

    LinkList<T> list_;
    std::vector<LinkNode<T>*> leaked_;
    std::vector<LinkNode<T>*> lost_;
    int readFreedAt_ = -1;
    int linksToFreedAt_ = -1;
    int pointsAtItselfAt_ = -1;
    int tailBehindAt_ = -1;
    bool tailOffChain_ = false;
    bool leakedLoop_ = false;
};
