#include "steps/view/chain_drawing.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "console/console_color.h"
#include "steps/record/step_texts.h"
#include "steps/view/layout.h"

namespace steps {

namespace {

const int kSoleWindow = 7;
const int kSharedWindow = 5;
// Below this width a long list keeps fewer nodes around those at hand.
const int kRoomyWidth = 100;
const int kNarrowSoleWindow = 5;
const int kNarrowSharedWindow = 3;

// A window of `size` positions around `centre`, kept inside 1..n.
std::pair<int, int> windowAround(int centre, int size, int n) {
    int first = std::max(1, centre - size / 2);
    const int last = std::min(n, first + size - 1);
    first = std::max(1, last - size + 1);
    return {first, last};
}

// How an element stands out where colour is on: a node at hand in yellow,
// a node leaving the list in red (both also marked in the text: [x], ~x~).
enum class Tint { kNone, kAtHand, kLeaving };

// One element of a chain as drawn: a value, a marked value, a node leaving,
// the count of what is left out, or the end.
struct Element {
    std::string text;
    Tint tint = Tint::kNone;
};

Element node(int value, bool marked, const std::string& name = "") {
    const std::string label = name.empty() ? "" : name + ":";
    return marked ? Element{label + '[' + std::to_string(value) + ']', Tint::kAtHand}
                  : Element{label + std::to_string(value), Tint::kNone};
}

std::string nameAt(const PointerNames& names, int position) {
    const auto found = names.find(position);
    return found == names.end() ? "" : found->second;
}

Element elided(int count, bool english) {
    return {fillIn(inLanguage(text::kMore, english), {std::to_string(count)}), Tint::kNone};
}

void writeElement(const Element& element);

// Where a drawing goes: the terminal, with colours, or plain text.
class Drawing {
  public:
    explicit Drawing(std::string* asText) : text_(asText) {}
    Drawing& operator<<(const std::string& text) {
        if (text_ != nullptr) {
            *text_ += text;
        } else {
            std::cout << text;
        }
        return *this;
    }
    void element(const Element& element);

  private:
    std::string* text_;
};

void Drawing::element(const Element& element) {
    if (text_ != nullptr || element.tint == Tint::kNone) {
        *this << element.text;
        return;
    }
    writeElement(element);
}

void writeElement(const Element& element) {
    if (element.tint == Tint::kNone) {
        std::cout << element.text;
        return;
    }
    writeInColour(element.tint == Tint::kAtHand ? setYellowon1f : setRedon1f,
                  [&element] { std::cout << element.text; });
}

const char* const kArrow = " -> ";
const char* const kTrailingArrow = " ->";
const char* const kIndent = "\t  ";
const char* const kContinuation = "\t    ";

// Writes the list's name and its elements joined by arrows, within the
// width: a line is broken only after an arrow, and continues indented by two
// more blanks; when the name and the first two elements do not fit on a
// line, the name stands on a line of its own.
void writeChain(const WatchedList& list, const std::vector<Element>& elements, bool english, int width,
                Drawing& out) {
    const std::string name =
        std::string(kIndent) + inLanguage(*list.name, english) + inLanguage(text::kNameSeparator, english);
    const auto room = [&elements, width](int column, std::size_t i) {
        const int arrowAfter = i + 1 < elements.size() ? columnsOf(kTrailingArrow) : 0;
        return column + columnsOf(elements[i].text) + arrowAfter <= width;
    };
    int column = columnsOf(name);
    bool nameAlone = !room(column, 0);
    if (!nameAlone && elements.size() > 1) {
        nameAlone = !room(column + columnsOf(elements[0].text) + columnsOf(kArrow), 1);
    }
    if (nameAlone) {
        std::string own = name;
        while (!own.empty() && own.back() == ' ') {
            own.pop_back();
        }
        out << own << "\n" << kContinuation;
        column = columnsOf(kContinuation);
    } else {
        out << name;
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) {
            const int after = column + columnsOf(kArrow);
            if (room(after, i)) {
                out << kArrow;
                column = after;
            } else {
                out << kTrailingArrow << "\n" << kContinuation;
                column = columnsOf(kContinuation);
            }
        }
        out.element(elements[i]);
        column += columnsOf(elements[i].text);
    }
    out << "\n";
}

} // namespace

std::vector<std::pair<int, int>> drawnStretches(int n, const std::vector<int>& atHand, int width) {
    if (n <= kWholeListUpTo) {
        return n == 0 ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{1, n}};
    }
    std::vector<int> centres = atHand;
    std::sort(centres.begin(), centres.end());
    const bool narrow = width < kRoomyWidth;
    const int sole = narrow ? kNarrowSoleWindow : kSoleWindow;
    if (centres.empty()) {
        return {{1, sole}};
    }
    const int size = centres.size() == 1 ? sole : (narrow ? kNarrowSharedWindow : kSharedWindow);
    std::vector<std::pair<int, int>> stretches;
    for (int centre : centres) {
        std::pair<int, int> window = windowAround(std::clamp(centre, 1, n), size, n);
        if (window.first == 2) {
            window.first = 1; // a gap of one node is drawn, not counted
        }
        if (!stretches.empty() && window.first <= stretches.back().second + 2) {
            stretches.back().second = std::max(stretches.back().second, window.second);
        } else {
            stretches.push_back(window);
        }
    }
    if (stretches.back().second == n - 1) {
        stretches.back().second = n;
    }
    return stretches;
}

PointerNames pointerNames(const WatchedList& list, const std::vector<Pointer>& pointers) {
    PointerNames names;
    for (const Pointer& pointer : pointers) {
        const auto& ids = list.shown.ids;
        const auto found = std::find(ids.begin(), ids.end(), pointer.node);
        if (pointer.node == 0 || found == ids.end()) {
            continue;
        }
        std::string& name = names[static_cast<int>(found - ids.begin()) + 1];
        name += (name.empty() ? "" : ",") + std::string(pointer.name);
    }
    return names;
}

StepChanges stepChanges(const Recorder& recorder, std::size_t index, int list,
                        const std::vector<Pointer>& pointers) {
    StepChanges changes;
    const Nodes& shown = recorder.lists()[static_cast<std::size_t>(list)].shown;
    const auto positionOf = [&shown](int node) {
        const auto found = std::find(shown.ids.begin(), shown.ids.end(), node);
        return found == shown.ids.end() ? -1 : static_cast<int>(found - shown.ids.begin()) + 1;
    };
    for (const RecordedChange& change : recorder.changesOf(index)) {
        if (change.list != list) {
            continue;
        }
        if (change.change.kind == ListChange::Kind::kErase) {
            const int after = change.predecessor == 0 ? 0 : positionOf(change.predecessor);
            std::string name;
            for (const Pointer& pointer : pointers) {
                if (pointer.node == change.node) {
                    name = pointer.name;
                }
            }
            if (after >= 0) {
                changes.leaving.push_back({after, change.change.value, name});
            }
        } else if (change.change.kind == ListChange::Kind::kInsert) {
            const int position = positionOf(change.node);
            if (position > 0) {
                changes.arrived.push_back(position);
            }
        }
    }
    return changes;
}

namespace {

// The elements of positions 1 to n of a list as shown, those at hand (marks,
// pointers, nodes leaving) in their windows, each leaving node right after
// the node that now links past it (0: before the first). A gap is counted,
// unless counting it is no narrower than drawing its nodes.
class Chain {
  public:
    Chain(const std::vector<int>& values, const std::vector<Mark>& marks, bool english,
          const PointerNames& names, const StepChanges& changes, bool whole = false)
        : values_(values), english_(english), names_(names), changes_(changes), whole_(whole) {
        for (const Mark& mark : marks) {
            atHand_.push_back(mark.position);
            if (mark.marked) {
                marked_.push_back(mark.position);
            }
        }
        for (const auto& [position, name] : names) {
            if (std::find(atHand_.begin(), atHand_.end(), position) == atHand_.end()) {
                atHand_.push_back(position);
            }
        }
        for (const Leaving& leaving : changes.leaving) {
            atHand_.push_back(std::max(1, leaving.after));
        }
    }

    std::vector<Element> elements(int n, int width) {
        addLeaving(0);
        int next = 1;
        const std::vector<std::pair<int, int>> stretches =
            whole_ ? (n == 0 ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{1, n}})
                   : drawnStretches(n, atHand_, width);
        for (const auto& [first, last] : stretches) {
            addGap(next, first - 1);
            for (int position = first; position <= last; ++position) {
                addNode(position);
            }
            next = last + 1;
        }
        addGap(next, n);
        return std::move(elements_);
    }

  private:
    static bool holds(const std::vector<int>& positions, int position) {
        return std::find(positions.begin(), positions.end(), position) != positions.end();
    }

    int valueAt(int position) const { return values_[static_cast<std::size_t>(position - 1)]; }

    // The nodes unlinked right after the node at `after`.
    void addLeaving(int after) {
        for (const Leaving& leaving : changes_.leaving) {
            if (leaving.after == after) {
                const std::string label = leaving.name.empty() ? "" : leaving.name + ":";
                elements_.push_back({'~' + label + std::to_string(leaving.value) + '~', Tint::kLeaving});
            }
        }
    }

    void addNode(int position) {
        elements_.push_back(node(valueAt(position), holds(marked_, position), nameAt(names_, position)));
        if (holds(changes_.arrived, position)) {
            elements_.back().text.insert(0, "+");
        }
        addLeaving(position);
    }

    // Positions first to last, counted when that is narrower than drawn.
    void addGap(int first, int last) {
        if (first > last) {
            return;
        }
        const Element count = elided(last - first + 1, english_);
        int columns = -columnsOf(kArrow);
        for (int position = first; position <= last; ++position) {
            columns += columnsOf(kArrow) + columnsOf(std::to_string(valueAt(position)));
        }
        if (columns > columnsOf(count.text)) {
            elements_.push_back(count);
            return;
        }
        for (int position = first; position <= last; ++position) {
            addNode(position);
        }
    }

    const std::vector<int>& values_;
    bool english_;
    const PointerNames& names_;
    const StepChanges& changes_;
    bool whole_;
    std::vector<int> atHand_;
    std::vector<int> marked_;
    std::vector<Element> elements_;
};

std::vector<Element> chainElements(const std::vector<int>& values, int n, const std::vector<Mark>& marks,
                                   bool english, int width, const PointerNames& names,
                                   const StepChanges& changes) {
    return Chain(values, marks, english, names, changes).elements(n, width);
}

// True when the step unlinks the first node: the container's predecessor is
// then its head node, drawn as "predecessor:head".
bool predecessorIsHead(const StepChanges& changes) {
    return changes.predecessorAtHead || std::any_of(changes.leaving.begin(), changes.leaving.end(),
                                                    [](const Leaving& node) { return node.after == 0; });
}

} // namespace

void drawList(const WatchedList& list, const std::vector<Mark>& marks, bool english, int width,
              const PointerNames& names, const StepChanges& changes, std::string* asText) {
    const std::vector<int>& values = list.shown.values;
    std::vector<Element> elements{{predecessorIsHead(changes) ? "predecessor:head" : "head", Tint::kNone}};
    for (Element& element :
         chainElements(values, static_cast<int>(values.size()), marks, english, width, names, changes)) {
        elements.push_back(std::move(element));
    }
    elements.push_back({changes.end.empty() ? "NULL" : changes.end, Tint::kNone});
    Drawing out(asText);
    writeChain(list, elements, english, width, out);
}

std::string chainLine(const std::vector<int>& values, const std::string& head, const std::string& end,
                      const PointerNames& names, const StepChanges& changes, bool english) {
    std::vector<Mark> marks;
    for (const auto& [position, name] : names) {
        marks.push_back({0, position, true});
    }
    std::vector<Element> elements;
    if (!head.empty()) {
        elements.push_back({head, Tint::kNone});
    }
    const int n = static_cast<int>(values.size());
    for (Element& element : Chain(values, marks, english, names, changes, true).elements(n, kWidestWidth)) {
        elements.push_back(std::move(element));
    }
    elements.push_back({end, Tint::kNone});
    std::string line;
    for (const Element& element : elements) {
        line += (line.empty() ? "" : kArrow) + element.text;
    }
    return line;
}

namespace {

// Those gone from a circle: past the people still standing, in the order
// they left (how many, in a long circle), then the one this step appended
// to that order, with a +.
void drawGone(const std::vector<int>& values, int people, const StepChanges& changes, bool english, int width,
              Drawing& out) {
    std::vector<int> gone;
    std::vector<int> joining;
    for (int position = people + 1; position <= static_cast<int>(values.size()); ++position) {
        const bool arrived =
            std::find(changes.arrived.begin(), changes.arrived.end(), position) != changes.arrived.end();
        (arrived ? joining : gone).push_back(values[static_cast<std::size_t>(position - 1)]);
    }
    if (gone.empty() && joining.empty()) {
        return;
    }
    const std::string separator = inLanguage(text::kCostListSeparator, english);
    std::string line = std::string(kIndent);
    if (static_cast<int>(gone.size()) > kWholeListUpTo) {
        line += fillIn(inLanguage(text::kGoneCount, english), {std::to_string(gone.size())});
    } else {
        line += inLanguage(text::kGone, english);
        for (std::size_t i = 0; i < gone.size(); ++i) {
            line += (i > 0 ? separator : "") + std::to_string(gone[i]);
        }
    }
    // The first value after the label takes no separator (the Chinese label
    // ends in a full-width colon, not a blank).
    bool afterLabel = gone.empty();
    for (int value : joining) {
        line += (afterLabel ? "" : separator) + "+" + std::to_string(value);
        afterLabel = false;
    }
    out << wrapped(line, width) << "\n";
}

} // namespace

void drawCircle(const WatchedList& list, int people, const std::vector<Mark>& marks, bool english, int width,
                const PointerNames& names, const StepChanges& changes, std::string* asText) {
    Drawing out(asText);
    const std::string name =
        std::string(kIndent) + inLanguage(*list.name, english) + inLanguage(text::kNameSeparator, english);
    const std::vector<int>& values = list.shown.values;
    if (people <= 0) {
        out << name << inLanguage(text::kEmptyCircle, english) << "\n";
    } else {
        // A lone person moved from the circle to the end of the list stays drawn as standing.
        const bool stays = std::any_of(changes.arrived.begin(), changes.arrived.end(),
                                       [people](int position) { return position <= people; });
        const StepChanges& drawn = stays ? StepChanges{} : changes;
        std::vector<Element> elements = chainElements(values, people, marks, english, width, names, drawn);
        if (predecessorIsHead(drawn)) {
            elements.insert(elements.begin(), {"predecessor:head", Tint::kNone});
        }
        elements.push_back(
            {fillIn(inLanguage(text::kBackTo, english), std::vector<std::string>{std::to_string(values[0])}),
             Tint::kNone});
        writeChain(list, elements, english, width, out);
    }
    drawGone(values, people, changes, english, width, out);
}

void drawWhole(const WatchedList& list, int count, bool english, int width) {
    const std::vector<int>& values = list.shown.values;
    const int n =
        list.ring ? std::min(count, static_cast<int>(values.size())) : static_cast<int>(values.size());
    std::vector<Element> elements;
    if (!list.ring) {
        elements.push_back({"head", Tint::kNone});
    }
    for (int position = 1; position <= n; ++position) {
        elements.push_back(node(values[static_cast<std::size_t>(position - 1)], false));
    }
    if (!list.ring) {
        elements.push_back({"NULL", Tint::kNone});
    } else if (n > 0) {
        elements.push_back(
            {fillIn(inLanguage(text::kBackTo, english), std::vector<std::string>{std::to_string(values[0])}),
             Tint::kNone});
    }
    Drawing out(nullptr);
    writeChain(list, elements, english, width, out);
}

} // namespace steps
