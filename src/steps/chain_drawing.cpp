/*
 * Draws a watched list or a circle of people as one line of values on standard output. For a list,
 * drawnStretches() chooses which positions appear, and drawList() walks those stretches in order,
 * writing a count wherever nodes are left out. A circle needs no stretches: drawCircle() counts on
 * from its starting person and wraps around. Positions are counted from 1 throughout, while the
 * vectors of values are indexed from 0.
 */
#include "steps/chain_drawing.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "console_color.h"
#include "steps/step_texts.h"

namespace steps {

namespace {

const int kSoleWindow = 7;
const int kSharedWindow = 5;

// A window of `size` positions around `centre`, kept inside 1..n.
std::pair<int, int> windowAround(int centre, int size, int n) {
    // At the end of the list the window is pushed back to keep its size: centre 20, size 5, n 20
    // gives first 18, last 20, then first 16.
    int first = std::max(1, centre - size / 2);
    const int last = std::min(n, first + size - 1);
    first = std::max(1, last - size + 1);
    return {first, last};
}

void writeNode(int value, bool marked) {
    std::cout << " -> ";
    if (!marked) {
        std::cout << value;
        return;
    }
    setYellowon1f();
    std::cout << '[' << value << ']';
    setWhiteon1f();
}

void writeElided(int count, bool english) {
    std::cout << " -> " << fillIn(inLanguage(text::kMore, english), {std::to_string(count)});
}

void writeName(const WatchedList& list, bool english) {
    std::cout << "\t  " << inLanguage(*list.name, english) << inLanguage(text::kNameSeparator, english);
}

} // namespace

// The stretches come back ascending, with both ends included and at least two nodes between
// neighbours; an empty list has none.
std::vector<std::pair<int, int>> drawnStretches(int n, const std::vector<int>& atHand) {
    if (n <= kWholeListUpTo) {
        return n == 0 ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{1, n}};
    }
    // Sorted because each window is compared only with the last stretch kept.
    std::vector<int> centres = atHand;
    std::sort(centres.begin(), centres.end());
    if (centres.empty()) {
        return {{1, kSoleWindow}};
    }
    // Positions are counted with their repeats, so two marks on one node already give the smaller
    // window.
    const int size = centres.size() == 1 ? kSoleWindow : kSharedWindow;
    std::vector<std::pair<int, int>> stretches;
    for (int centre : centres) {
        std::pair<int, int> window = windowAround(std::clamp(centre, 1, n), size, n);
        if (window.first == 2) {
            window.first = 1; // a gap of one node is drawn, not counted
        }
        // Windows also join over a gap of one node: 4..8 and 10..14 become 4..14, but 4..8 and
        // 11..15 stay apart.
        if (!stretches.empty() && window.first <= stretches.back().second + 2) {
            stretches.back().second = std::max(stretches.back().second, window.second);
        } else {
            stretches.push_back(window);
        }
    }
    // A single node left after the last stretch is drawn too.
    if (stretches.back().second == n - 1) {
        stretches.back().second = n;
    }
    return stretches;
}

void drawList(const WatchedList& list, const std::vector<Mark>& marks, bool english) {
    const std::vector<int>& values = list.shown.values;
    const int n = static_cast<int>(values.size());
    std::vector<int> atHand;
    std::vector<int> marked;
    for (const Mark& mark : marks) {
        atHand.push_back(mark.position);
        if (mark.marked) {
            marked.push_back(mark.position);
        }
    }
    writeName(list, english);
    std::cout << "head";
    // The first position not yet written or counted; in a cut list of 30 with 12..18 drawn, 11 are
    // counted before the stretch and 12 after it.
    int next = 1;
    for (const auto& [first, last] : drawnStretches(n, atHand)) {
        if (first > next) {
            writeElided(first - next, english);
        }
        for (int position = first; position <= last; ++position) {
            const bool isMarked = std::find(marked.begin(), marked.end(), position) != marked.end();
            writeNode(values[static_cast<std::size_t>(position - 1)], isMarked);
        }
        next = last + 1;
    }
    if (next <= n) {
        writeElided(n - next + 1, english);
    }
    std::cout << " -> NULL\n";
}

void drawCircle(const WatchedList& list, int people, int start, bool english) {
    writeName(list, english);
    // Returns before valueAt() could divide by zero.
    if (people <= 0) {
        std::cout << inLanguage(text::kEmptyCircle, english) << '\n';
        return;
    }
    // Wraps past the last person: with 5 people and start 4, offsets 0, 1, 2 read indexes 3, 4, 0.
    // The list must hold at least `people` values.
    const auto valueAt = [&list, people, start](int offset) {
        return list.shown.values[static_cast<std::size_t>((start - 1 + offset) % people)];
    };
    const int drawn = people <= kWholeListUpTo ? people : kSoleWindow;
    setYellowon1f();
    std::cout << '[' << valueAt(0) << ']';
    setWhiteon1f();
    for (int offset = 1; offset < drawn; ++offset) {
        std::cout << " -> " << valueAt(offset);
    }
    if (drawn < people) {
        writeElided(people - drawn, english);
    }
    std::cout << " -> "
              << fillIn(inLanguage(text::kBackTo, english),
                        std::vector<std::string>{std::to_string(valueAt(0))})
              << '\n';
}

} // namespace steps
