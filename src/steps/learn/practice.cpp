#include "steps/learn/practice.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>

#include "console/console.h"
#include "console/console_color.h"
#include "list_workbench.h"
#include "reply_letter.h"
#include "steps/learn/misconceptions.h"
#include "steps/learn/practice_texts.h"
#include "steps/learn/quiz_texts.h"
#include "steps/record/code_view.h"
#include "steps/record/step_texts.h"
#include "steps/view/layout.h"
#include "steps/view/player.h"

namespace steps {

namespace {

using Kind = MoveOp::Kind;

// Two null names are equal, a null and a real one are not; strcmp() is reached only with both
// present.
bool sameName(const char* a, const char* b) {
    return a == b || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
}

// True when two mistakes do the same to the lists; with the same words, one
// of them is offered.
bool sameOps(const std::vector<MoveOp>& a, const std::vector<MoveOp>& b) {
    // Both ends are passed, so lists of statements of different lengths compare unequal instead of
    // being read past the end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MoveOp& x, const MoveOp& y) {
        return x.kind == y.kind && x.list == y.list && x.position == y.position && x.value == y.value &&
               sameName(x.name, y.name);
    });
}

// Values as the explanations list them: the first dozen, then how many more.
std::string valuesText(const std::vector<int>& values, bool english) {
    const std::size_t kShown = 12;
    std::string text;
    for (std::size_t i = 0; i < values.size() && i < kShown; ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(values[i]);
    }
    if (values.size() > kShown) {
        text += " " + fillIn(inLanguage(text::kMore, english), {std::to_string(values.size() - kShown)});
    }
    return text;
}

// The values of `from` less those of `less`, each as often as it is more.
std::vector<int> without(std::vector<int> from, const std::vector<int>& less) {
    // One occurrence goes for each value in `less`: {3, 3, 5} without {3} leaves {3, 5}. What
    // remains keeps its order, and values not found are ignored.
    for (int value : less) {
        const auto found = std::find(from.begin(), from.end(), value);
        if (found != from.end()) {
            from.erase(found);
        }
    }
    return from;
}

// A line as the terminal says it, for the page: without the line ends and
// indent before it.
std::string plainLine(const std::string& line) {
    const std::size_t start = line.find_first_not_of("\n\t ");
    return start == std::string::npos ? "" : line.substr(start);
}

// The lists a step draws, by their index in the record.
std::vector<int> listsOf(const Recorder& recorder, std::size_t index) {
    std::vector<int> lists;
    for (std::size_t list = 0; list < recorder.lists().size(); ++list) {
        // Bit i of the mask stands for list i, so a mask of 5 gives lists 0 and 2.
        if ((recorder.step(index).lists & (1u << list)) != 0) {
            lists.push_back(static_cast<int>(list));
        }
    }
    return lists;
}

// The names of pointers by position (from 1), joined where several meet.
PointerNames namesAt(const std::map<std::string, int>& positions, int length) {
    PointerNames names;
    // The map runs in order of name, so pointers "p" and "q" at one node always join as "p,q".
    // Positions outside the list, such as 0 for the head node, get no label.
    for (const auto& [name, position] : positions) {
        if (position >= 1 && position <= length) {
            std::string& at = names[position];
            at += (at.empty() ? "" : ",") + name;
        }
    }
    return names;
}

// The step's own result: each list as the step leaves it, and the value
// each of its pointers points at (none: at nothing).
struct StepResult {
    // Indexed like recorder.lists(), as is `erased`.
    std::vector<std::vector<int>> lists;
    std::vector<std::vector<int>> erased; // the values each list's erases took out
    std::map<std::string, std::optional<int>> pointers;
};

// The changes of step `index` that its move makes: all of them, or, at a
// move that the step makes after others, those of the move alone.
std::vector<RecordedChange> moveChanges(const Recorder& recorder, std::size_t index) {
    const std::vector<RecordedChange> all = recorder.changesOf(index);
    const Decision* decision = recorder.decisionOf(index);
    if (decision == nullptr || decision->changesBefore < 0) {
        return all;
    }
    const auto from = std::min(all.size(), static_cast<std::size_t>(decision->changesBefore));
    const auto to = std::min(all.size(), from + static_cast<std::size_t>(decision->changesOwn));
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
}

StepResult resultOf(const Recorder& recorder, std::size_t index) {
    StepResult result;
    const Decision* decision = recorder.decisionOf(index);
    const std::vector<Nodes> after =
        decision != nullptr && decision->changesBefore >= 0
            ? recorder.shownAfter(index, static_cast<std::size_t>(decision->changesBefore),
                                  static_cast<std::size_t>(decision->changesOwn))
            : recorder.shownAfter(index);
    for (const Nodes& list : after) {
        result.lists.push_back(list.values);
    }
    result.erased.resize(result.lists.size());
    for (const RecordedChange& change : moveChanges(recorder, index)) {
        if (change.change.kind == ListChange::Kind::kErase) {
            result.erased[static_cast<std::size_t>(change.list)].push_back(change.change.value);
        }
    }
    for (const Pointer& pointer : recorder.pointersOf(index)) {
        std::optional<int> value;
        for (const Nodes& list : after) {
            const auto at = std::find(list.ids.begin(), list.ids.end(), pointer.node);
            if (pointer.node > 0 && at != list.ids.end()) {
                value = list.values[static_cast<std::size_t>(at - list.ids.begin())];
            }
        }
        result.pointers[pointer.name] = value;
    }
    return result;
}

// One list of the step carried through a wrong move on a workbench: the
// statements for it in order, the code's pointers by position as they go.
class CarriedList {
  public:
    // Takes the values as shown at this moment, so the recorder has to stand before the step. For
    // a ring the code's pointers are left out. The watched list is held by reference and must
    // outlive this object.
    CarriedList(const WatchedList& watched, int list, const MoveSet& set, bool english)
        : watched_(watched), list_(list), bench_(watched.shown.values), english_(english) {
        if (!watched.ring) {
            for (const PointerAt& pointer : set.before) {
                if (pointer.list == list) {
                    at_[pointer.name] = pointer.position;
                }
            }
        }
    }

    void carryOut(const MoveOp& op);

    // The list as the move leaves it, ready to draw; a circle keeps `people`.
    DrawnList drawn(int people) const {
        const std::vector<int> values = bench_.values();
        Nodes nodes{values, {}};
        for (std::size_t i = 0; i < values.size(); ++i) {
            nodes.ids.push_back(static_cast<int>(i) + 1);
        }
        WatchedList list{nullptr, watched_.id, watched_.name, watched_.ring, {}, {}, nodes};
        const char* end = bench_.readFreedAt() >= 0 || bench_.linksToFreedAt() >= 0 ? "freed"
                          : bench_.pointsAtItselfAt() > 0                           ? "loop"
                                                                                    : "null";
        return {list,     people,          namesAt(at_, static_cast<int>(values.size())),
                changes_, bench_.leaked(), bench_.lost(),
                end};
    }

    // What the move leaked, lost or changed in this list, said in numbers.
    void sayWhat(const StepResult& right, std::vector<std::string>& lines) const;

    // consequenceOf() takes this off the number of people still in a circle.
    int removals() const { return removals_; }

  private:
    std::string say(const Text& text, const std::vector<std::string>& args) const {
        return fillIn(inLanguage(text, english_), args);
    }
    // The value at a position of the list as the move leaves it, or the head node.
    std::string nodeName(int position) const {
        return position == 0 ? inLanguage(text::kHeadNode, english_)
                             : std::to_string(bench_.values()[static_cast<std::size_t>(position - 1)]);
    }
    void unlinked(int position, std::optional<int> leaving);
    void linkedIn(int position);
    void carryOutUnlink(const MoveOp& op);
    void carryOutLink(const MoveOp& op);
    void sayDifferences(const StepResult& right, std::vector<std::string>& lines) const;
    void sayPointers(const StepResult& right, std::vector<std::string>& lines) const;
    void sayOrderDiffers(const std::vector<int>& wrong, const std::vector<int>& right,
                         std::vector<std::string>& lines) const;

    // The recorder's own list, read for its id, name and ring flag; the move never changes it.
    const WatchedList& watched_;
    int list_;
    ListWorkbench<int> bench_;
    bool english_;
    // Pointer names with their positions, both those set by the move and the "predecessor" and
    // "tail" added for the drawing.
    std::map<std::string, int> at_;
    std::vector<std::string> moved_; // pointers the move sets
    // Values of the nodes the move skips, read at the time of the skip.
    std::vector<int> passedOver_;
    std::vector<int> erased_; // the values unlinked, freed or not
    StepChanges changes_;
    // Writes made by the move, and below how many of them stored the value already there.
    int writes_ = 0;
    int wastedWrites_ = 0;
    int removals_ = 0;
};

// The container's predecessor, and the node leaving (none: freed) drawn after it.
void CarriedList::unlinked(int position, std::optional<int> leaving) {
    // Counted even when the node was freed and leaves no value to draw.
    ++removals_;
    if (leaving) {
        changes_.leaving.push_back({position - 1, *leaving, "removed"});
        erased_.push_back(*leaving);
    }
    // Unlinking position 3 puts "predecessor" at 2. For position 1 the predecessor is the head
    // node, which namesAt() cannot label, so a flag says it instead.
    if (position > 1) {
        at_["predecessor"] = position - 1;
    } else {
        changes_.predecessorAtHead = true;
    }
}

// A node linked in at a position, after the container's predecessor.
void CarriedList::linkedIn(int position) {
    // The new node now stands at `position`, so its predecessor is one before it; at position 1 no
    // label is set.
    changes_.arrived.push_back(position);
    if (position > 1) {
        at_["predecessor"] = position - 1;
    }
}

// The statements that take a node out of the chain.
void CarriedList::carryOutUnlink(const MoveOp& op) {
    const int removed = bench_.values()[static_cast<std::size_t>(op.position - 1)];
    switch (op.kind) {
    case Kind::kUnlinkAndFree:
        bench_.unlinkAndFree(op.position);
        unlinked(op.position, removed);
        break;
    case Kind::kUnlinkOnly:
        bench_.unlinkOnly(op.position);
        unlinked(op.position, removed);
        break;
    case Kind::kFreeOnly:
        bench_.freeOnly(op.position);
        unlinked(op.position, std::nullopt);
        changes_.end = inLanguage(text::kFreedEnd, english_);
        break;
    default: // kFreeThenUnlink
        bench_.freeThenUnlink(op.position);
        unlinked(op.position, std::nullopt);
        changes_.end = inLanguage(text::kFreedEnd, english_);
        break;
    }
}

// The statements that put a node into the chain, or mean to.
void CarriedList::carryOutLink(const MoveOp& op) {
    const auto value = static_cast<int>(op.value);
    switch (op.kind) {
    case Kind::kAppend:
    case Kind::kAppendLinkOnly:
        op.kind == Kind::kAppend ? bench_.append(value) : bench_.appendLinkOnly(value);
        changes_.arrived.push_back(bench_.list().getLen());
        if (bench_.tailBehindAt() > 0) {
            at_["tail"] = bench_.tailBehindAt();
        }
        break;
    case Kind::kAppendTailOnly:
        bench_.appendTailOnly(value);
        break;
    case Kind::kAppendTailFirst:
        bench_.appendTailFirst(value);
        break;
    case Kind::kInsert:
        bench_.insert(op.position, value);
        linkedIn(op.position);
        break;
    case Kind::kInsertLinkOnly:
        bench_.insertPredecessorOnly(op.position, value);
        linkedIn(op.position);
        break;
    case Kind::kInsertNodeOnly:
        bench_.insertNodeOnly(value);
        break;
    default: // kInsertLinkFirst
        bench_.insertLinkFirst(op.position, value);
        linkedIn(op.position);
        changes_.end = fillIn(inLanguage(text::kBackTo, english_), {std::to_string(value)});
        break;
    }
}

void CarriedList::carryOut(const MoveOp& op) {
    switch (op.kind) {
    case Kind::kUnlinkAndFree:
    case Kind::kUnlinkOnly:
    case Kind::kFreeThenUnlink:
    case Kind::kFreeOnly:
        carryOutUnlink(op);
        break;
    case Kind::kAppend:
    case Kind::kAppendLinkOnly:
    case Kind::kAppendTailOnly:
    case Kind::kAppendTailFirst:
    case Kind::kInsert:
    case Kind::kInsertLinkFirst:
    case Kind::kInsertLinkOnly:
    case Kind::kInsertNodeOnly:
        carryOutLink(op);
        break;
    case Kind::kSet: {
        const int before = bench_.values()[static_cast<std::size_t>(op.position - 1)];
        ++writes_;
        wastedWrites_ += before == static_cast<int>(op.value) ? 1 : 0;
        bench_.set(op.position, static_cast<int>(op.value));
        break;
    }
    case Kind::kPoint:
        at_[op.name] = op.position;
        moved_.emplace_back(op.name);
        break;
    case Kind::kSkip:
        // Where the chain was cut before it, no node stands there to pass over.
        if (op.position <= bench_.list().getLen()) {
            passedOver_.push_back(bench_.values()[static_cast<std::size_t>(op.position - 1)]);
        }
        break;
    case Kind::kLoop:
    case Kind::kStop:
        break;
    }
}

void CarriedList::sayWhat(const StepResult& right, std::vector<std::string>& lines) const {
    const std::vector<int> leaked = bench_.leaked();
    const std::vector<int> lost = bench_.lost();
    const std::string count = std::to_string(leaked.size());
    if (!leaked.empty()) {
        lines.push_back(leaked.size() == 1 ? say(text::kLeakedOne, {valuesText(leaked, english_)})
                                           : say(text::kLeakedMany, {valuesText(leaked, english_), count}));
    }
    if (bench_.linksToFreedAt() >= 0) {
        lines.push_back(say(text::kLinksToFreed, {nodeName(bench_.linksToFreedAt())}));
    }
    if (bench_.readFreedAt() >= 0) {
        lines.push_back(say(text::kReadFreed, {nodeName(bench_.readFreedAt())}));
    }
    if (!lost.empty()) {
        lines.push_back(lost.size() == 1 ? say(text::kLostOne, {valuesText(lost, english_)})
                                         : say(text::kLostMany,
                                               {valuesText(lost, english_), std::to_string(lost.size())}));
    }
    if (bench_.pointsAtItselfAt() > 0) {
        lines.push_back(say(text::kPointsAtItself, {nodeName(bench_.pointsAtItselfAt())}));
    }
    if (bench_.tailBehindAt() >= 0) {
        lines.push_back(
            say(text::kTailBehind, {nodeName(bench_.tailBehindAt()), nodeName(bench_.list().getLen())}));
    }
    if (bench_.leakedLoop()) {
        lines.push_back(say(text::kLeakedPointsAtItself, {valuesText({leaked.back()}, english_)}));
    }
    if (bench_.tailOffChain()) {
        lines.push_back(say(text::kTailOffChain, {valuesText({leaked.back()}, english_)}));
    }
    if (wastedWrites_ > 0 && wastedWrites_ == writes_) {
        lines.push_back(say(text::kWastedWrites, {std::to_string(wastedWrites_)}));
    }
    sayDifferences(right, lines);
    for (int value : passedOver_) {
        lines.push_back(
            say(text::kPassedOver, {std::to_string(value), inLanguage(*watched_.name, english_)}));
    }
}

// Where the list, or a pointer the move set, differs from the step's own
// result in what no leak or loss says already; of a circle, who left.
void CarriedList::sayDifferences(const StepResult& right, std::vector<std::string>& lines) const {
    if (watched_.ring) {
        const std::vector<int>& rightErased = right.erased[static_cast<std::size_t>(list_)];
        if (erased_.size() == 1 && rightErased.size() == 1 && erased_[0] != rightErased[0]) {
            lines.push_back(
                say(text::kOtherLeaves, {std::to_string(erased_[0]), std::to_string(rightErased[0])}));
        }
        return;
    }
    const std::vector<int> wrong = bench_.values();
    const std::vector<int>& rightValues = right.lists[static_cast<std::size_t>(list_)];
    const std::string name = inLanguage(*watched_.name, english_);
    const std::vector<int> missing =
        without(without(without(rightValues, wrong), bench_.leaked()), bench_.lost());
    const std::vector<int> extra = without(wrong, rightValues);
    if (!missing.empty()) {
        lines.push_back(say(text::kLacks, {name, valuesText(missing, english_)}));
    }
    const auto descent = std::is_sorted_until(wrong.begin(), wrong.end());
    const std::vector<int>& before = watched_.shown.values;
    if (!extra.empty() && std::is_sorted(before.begin(), before.end()) &&
        std::is_sorted(rightValues.begin(), rightValues.end()) && descent != wrong.end()) {
        // A value linked in where a list kept ascending no longer ascends.
        lines.push_back(
            say(text::kNoLongerAscending, {name, std::to_string(*(descent - 1)), std::to_string(*descent)}));
    } else if (!extra.empty()) {
        lines.push_back(say(text::kHoldsToo, {name, valuesText(extra, english_)}));
    }
    if (missing.empty() && extra.empty() && wrong != rightValues && bench_.leaked().empty() &&
        bench_.lost().empty()) {
        sayOrderDiffers(wrong, rightValues, lines);
    }
    sayPointers(right, lines);
}

// The same values in another order: all of them, or of a list longer than
// the values said, the stretch from the first to the last place where they
// differ (a dozen at most).
void CarriedList::sayOrderDiffers(const std::vector<int>& wrong, const std::vector<int>& right,
                                  std::vector<std::string>& lines) const {
    const std::string name = inLanguage(*watched_.name, english_);
    const std::size_t kShown = 12;
    if (wrong.size() <= kShown || wrong.size() != right.size()) {
        lines.push_back(
            say(text::kOrderDiffers, {name, valuesText(wrong, english_), valuesText(right, english_)}));
        return;
    }
    std::size_t first = 0;
    while (wrong[first] == right[first]) {
        ++first;
    }
    std::size_t last = wrong.size() - 1;
    while (wrong[last] == right[last]) {
        --last;
    }
    last = std::min(last, first + kShown - 1);
    const auto stretch = [first, last](const std::vector<int>& values) {
        return std::vector<int>(values.begin() + static_cast<std::ptrdiff_t>(first),
                                values.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    };
    lines.push_back(
        say(text::kOrderDiffersFrom, {name, std::to_string(first + 1), valuesText(stretch(wrong), english_),
                                      valuesText(stretch(right), english_)}));
}

// Where a pointer the move set stands, unlike the step's own.
void CarriedList::sayPointers(const StepResult& right, std::vector<std::string>& lines) const {
    const std::vector<int> wrong = bench_.values();
    const auto shown = [this](std::optional<int> value) {
        return value ? std::to_string(*value) : std::string(inLanguage(text::kNothing, english_));
    };
    for (const std::string& pointer : moved_) {
        const auto named = right.pointers.find(pointer);
        // The step records no such pointer, so there is nothing to compare with.
        if (named == right.pointers.end()) {
            continue;
        }
        // carryOut() adds to `moved_` and `at_` together, so the name is always found.
        const int position = at_.at(pointer);
        const std::optional<int> now = position >= 1 && position <= static_cast<int>(wrong.size())
                                           ? std::optional<int>(wrong[static_cast<std::size_t>(position - 1)])
                                           : std::nullopt;
        // Values are compared, not nodes: a pointer at another node with an equal value passes as
        // the same.
        if (now != named->second) {
            lines.push_back(say(text::kPointerMoved, {pointer, shown(now), shown(named->second)}));
        }
    }
}

// A Chinese line (GBK) without the blanks that a filled-in noun leaves
// between two Chinese characters ("在 头结点 之后"); blanks beside digits and
// Latin letters stay.
std::string withoutBlanksBetweenHanzi(const std::string& line) {
    const auto doubleByte = [](char c) { return static_cast<unsigned char>(c) >= 0x81; };
    std::string tidy;
    bool lastWasHanzi = false;
    for (std::size_t at = 0; at < line.size();) {
        if (doubleByte(line[at]) && at + 1 < line.size()) {
            tidy.append(line, at, 2);
            at += 2;
            lastWasHanzi = true;
        } else if (line[at] == ' ' && lastWasHanzi && at + 1 < line.size() && doubleByte(line[at + 1])) {
            ++at;
        } else {
            tidy += line[at++];
            lastWasHanzi = false;
        }
    }
    return tidy;
}

// What a move that never ends, or ends the algorithm early, leaves undone.
void sayEnds(const Recorder& recorder, const Move& move, bool english, std::vector<std::string>& lines) {
    for (const MoveOp& op : move.ops) {
        if (op.kind == Kind::kLoop) {
            lines.push_back(inLanguage(text::kLoops, english));
        } else if (op.kind == Kind::kStop) {
            // Still the list as it was before the step, since resultOf() has put the recorder
            // back.
            const WatchedList& of = recorder.lists()[static_cast<std::size_t>(op.list)];
            // The values from the stopping position on are those left undone. In a list of 5,
            // position 4 leaves the last two; position 9 is held at the end by min(), leaves none,
            // and no line is written.
            const std::vector<int> rest(
                of.shown.values.begin() +
                    std::min<std::ptrdiff_t>(op.position - 1, static_cast<std::ptrdiff_t>(of.shown.size())),
                of.shown.values.end());
            const std::vector<std::string> args = {valuesText(rest, english), inLanguage(*of.name, english),
                                                   std::to_string(rest.size())};
            if (!rest.empty()) {
                lines.push_back(fillIn(
                    inLanguage(rest.size() == 1 ? text::kStopsShortOne : text::kStopsShort, english), args));
            }
        }
    }
}

} // namespace

bool hasMove(const Recorder& recorder, std::size_t index) {
    const Decision* decision = recorder.decisionOf(index);
    return decision != nullptr && decision->kind->moves != nullptr &&
           (!decision->ofSeveral || decision->changesBefore >= 0);
}

Offer offerAt(const Recorder& recorder, std::size_t index, bool english, draws::SplitMix64& order) {
    const Decision& decision = *recorder.decisionOf(index);
    Offer offer{questionWithin(decision, english), decision.kind->moves(MoveScene(recorder, index)), {}, 0};
    std::vector<const Move*> mistakes;
    std::vector<std::size_t> drawn = drawnOrder(offer.set.mistakes.size(), order);
    // The decision's other choice first, then not moving on where the loop
    // can miss it: both stand at every step of their decision, so that
    // neither tells the answer by being there.
    const auto standing = [&offer](std::size_t place) {
        return place == 0 || sameName(offer.set.mistakes[place].mistake, "no-advance");
    };
    std::stable_partition(drawn.begin(), drawn.end(), [](std::size_t place) { return place == 0; });
    std::stable_partition(drawn.begin() + (drawn.empty() ? 0 : 1), drawn.end(), standing);
    for (std::size_t place : drawn) {
        const Move& mistake = offer.set.mistakes[place];
        const bool same = std::any_of(mistakes.begin(), mistakes.end(), [&mistake](const Move* kept) {
            return kept->words == mistake.words && sameOps(kept->ops, mistake.ops);
        });
        if (!same && static_cast<int>(mistakes.size()) < kMostChoices - 1) {
            mistakes.push_back(&mistake);
        }
    }
    std::vector<const Move*> all = {&offer.set.right};
    all.insert(all.end(), mistakes.begin(), mistakes.end());
    const std::vector<std::size_t> places = drawnOrder(all.size(), order);
    for (std::size_t i = 0; i < places.size(); ++i) {
        offer.moves.push_back(*all[places[i]]);
        if (places[i] == 0) {
            offer.right = static_cast<int>(i);
        }
    }
    return offer;
}

Consequence consequenceOf(const Recorder& recorder, std::size_t index, const MoveSet& set, const Move& move,
                          bool english) {
    std::vector<int> lists = listsOf(recorder, index);
    for (const MoveOp& op : move.ops) {
        if (op.list >= 0 && std::find(lists.begin(), lists.end(), op.list) == lists.end()) {
            lists.push_back(op.list);
        }
    }
    std::sort(lists.begin(), lists.end());
    const StepResult right = resultOf(recorder, index);
    const int people = MoveScene(recorder, index).people();
    const bool loops = std::any_of(move.ops.begin(), move.ops.end(),
                                   [](const MoveOp& op) { return op.kind == Kind::kLoop; });
    Consequence consequence;
    for (int list : lists) {
        const WatchedList& watched = recorder.lists()[static_cast<std::size_t>(list)];
        CarriedList carried(watched, list, set, english);
        for (const MoveOp& op : move.ops) {
            if (op.list == list) {
                carried.carryOut(op);
            }
        }
        consequence.lists.push_back(carried.drawn(watched.ring ? people - carried.removals() : 0));
        // A move that comes back to the same test changes nothing: that it
        // never ends is all there is to say.
        if (!loops) {
            carried.sayWhat(right, consequence.lines);
        }
    }
    sayEnds(recorder, move, english, consequence.lines);
    if (!english) {
        for (std::string& line : consequence.lines) {
            line = withoutBlanksBetweenHanzi(line);
        }
    }
    return consequence;
}

void drawConsequence(const Consequence& consequence, bool english, int width, std::string* asText) {
    for (const DrawnList& drawn : consequence.lists) {
        if (drawn.list.ring) {
            drawCircle(drawn.list, drawn.people, {}, english, width, drawn.names, drawn.changes, asText);
        } else {
            drawList(drawn.list, {}, english, width, drawn.names, drawn.changes, asText);
        }
    }
}

// ------------------------------------------------------------ the practice

Practice::Practice(int movesPerRun, Grading grading, std::uint32_t seed, Replies& answers, std::ostream& out,
                   bool code)
    : Learner(movesPerRun, out), grading_(grading), order_(quizState(seed)),
      retryOrder_(draws::reseedState(seed, 0xFFFFFFFEu)), answers_(answers), code_(code) {}

void Practice::beginRun(int entry, int run, bool english, TraceWriter* trace) {
    startRun(entry, run, english, trace);
    right_ = 0;
    fixed_ = 0;
    tries_.clear();
    mistakes_.clear();
}

namespace {

// The lists of the step as they stand before it, with the code's pointers
// and the nodes at hand as the move's entry names them.
// True when one of the moves offered appends to the list.
bool appendedTo(const Offer& offer, int list) {
    return std::any_of(offer.moves.begin(), offer.moves.end(), [list](const Move& move) {
        return std::any_of(move.ops.begin(), move.ops.end(), [list](const MoveOp& op) {
            return op.list == list && (op.kind == Kind::kAppend || op.kind == Kind::kAppendLinkOnly ||
                                       op.kind == Kind::kAppendTailOnly);
        });
    });
}

void drawBefore(const Recorder& recorder, std::size_t index, const Offer& offer, bool english, int width) {
    const MoveSet& set = offer.set;
    for (int list : listsOf(recorder, index)) {
        const WatchedList& watched = recorder.lists()[static_cast<std::size_t>(list)];
        std::map<std::string, int> at;
        for (const PointerAt& pointer : set.before) {
            if (pointer.list == list) {
                at[pointer.name] = pointer.position;
            }
        }
        // A list the moves append to shows its last node, where tail stands
        // and the move links: the window holds what the move touches.
        if (appendedTo(offer, list) && !watched.shown.values.empty() && at.count("tail") == 0) {
            at["tail"] = static_cast<int>(watched.shown.size());
        }
        std::vector<Mark> marks;
        for (const Mark& mark : set.marks) {
            if (mark.list == list) {
                marks.push_back(mark);
            }
        }
        const PointerNames names = namesAt(at, static_cast<int>(watched.shown.size()));
        const int people = MoveScene(recorder, index).people();
        // The list the move's question is about (the list searched, the
        // circle counted) stands whole, so that the move can be worked out
        // from the screen; a long circle is drawn as a step draws it too,
        // with its pointer. A list walked (its pointer and node at hand on
        // it) needs only the nodes at hand: it is drawn as a step draws it.
        const bool asked =
            recorder.decisionOf(index)->list == list && (watched.ring || (names.empty() && marks.empty()));
        const bool whole = static_cast<int>(watched.shown.size()) <= kWholeListUpTo;
        if (asked && names.empty() && marks.empty()) {
            drawWhole(watched, people, english, width);
            continue;
        }
        if (watched.ring) {
            drawCircle(watched, people, marks, english, width, names);
        } else {
            drawList(watched, marks, english, width, names);
        }
        if (asked && !whole) {
            drawWhole(watched, people, english, width);
        }
    }
}

} // namespace

void Practice::show(const Recorder& recorder, std::size_t index, const Offer& offer, int attempt,
                    bool withPrompt) const {
    const int width = outputWidth();
    const std::string title =
        attempt == 1
            ? steps::say(text::kPracticeMove, {number(asked_)}, english_)
            : steps::say(text::kPracticeTry, {number(asked_), number(attempt), number(kMostTries)}, english_);
    writeWrapped(out_, title + offer.situation, width);
    drawBefore(recorder, index, offer, english_, width);
    if (code_) {
        drawCode(codeViewBefore(recorder, index), width);
        // The container's own statements that the moves speak of, by the
        // names the moves use (predecessor, removed, tail, node).
        if (offer.set.container != nullptr) {
            drawCode(functionOf(*offer.set.container), width);
        }
    }
    out_ << inLanguage(text::kPracticeYourMove, english_) << '\n';
    std::vector<std::string> words;
    for (const Move& move : offer.moves) {
        words.push_back(moveWords(move, english_));
    }
    writeChoices(out_, words, withPrompt, english_, width);
}

std::vector<TraceWriter::MoveChoice> Practice::choicesOf(const Recorder& recorder, const Offer& offer) const {
    std::vector<TraceWriter::MoveChoice> choices;
    for (const Move& move : offer.moves) {
        int node = 0;
        if (move.target.list >= 0) {
            const Nodes& shown = recorder.lists()[static_cast<std::size_t>(move.target.list)].shown;
            if (move.target.position >= 1 && move.target.position <= static_cast<int>(shown.size())) {
                node = shown.ids[static_cast<std::size_t>(move.target.position - 1)];
            }
        }
        choices.push_back(
            {moveWords(move, english_), move.mistake.id, node, move.alsoMistake.id, move.builds});
    }
    return choices;
}

// The code's pointers before the move, at the nodes they stand at as the
// lists are shown (those at no node of a list are left out, as the terminal
// leaves them out).
std::vector<Pointer> Practice::pointersOf(const Recorder& recorder, const Offer& offer) {
    std::vector<Pointer> pointers;
    for (const PointerAt& pointer : offer.set.before) {
        // The list index is used unchecked, so each pointer in `before` must name a real list.
        const Nodes& shown = recorder.lists()[static_cast<std::size_t>(pointer.list)].shown;
        if (pointer.position >= 1 && pointer.position <= static_cast<int>(shown.size())) {
            pointers.push_back({pointer.name, shown.ids[static_cast<std::size_t>(pointer.position - 1)]});
        }
    }
    return pointers;
}

std::optional<int> Practice::ask(const Recorder& recorder, std::size_t index, const Offer& offer,
                                 int attempt) {
    if (trace_ != nullptr) {
        page_events::moveAsking(
            recorder, index, offer.situation, choicesOf(recorder, offer), pointersOf(recorder, offer),
            code_ ? codeViewBefore(recorder, index) : CodeView{}, attempt, entry_, run_, english_);
    }
    show(recorder, index, offer, attempt, !answers_.inputEnded());
    return readChoice(
        answers_, offer.moves.size(), [&] { show(recorder, index, offer, attempt, true); }, "move");
}

namespace {

// The offer with its moves lettered in another order: `places` the place in
// `first` of each lettered move.
Offer relettered(const Offer& first, const std::vector<std::size_t>& places) {
    Offer offer = first;
    offer.moves.clear();
    for (std::size_t i = 0; i < places.size(); ++i) {
        offer.moves.push_back(first.moves[places[i]]);
        if (static_cast<int>(places[i]) == first.right) {
            offer.right = static_cast<int>(i);
        }
    }
    return offer;
}

// The statements a reply puts in order (indices into the pool's), the pool
// lettered as `shown`; none, with the words that refuse it, for a reply that
// names no statement, names one twice or a letter past the pool.
std::optional<std::vector<int>> orderOf(const std::string& line, const std::vector<std::size_t>& shown,
                                        bool english, std::string& refusal) {
    const std::optional<std::string> letters = replyLetters(line);
    if (!letters) {
        refusal = inLanguage(text::kPoolNotLetters, english);
        return std::nullopt;
    }
    std::vector<int> order;
    for (std::size_t i = 0; i < letters->size(); ++i) {
        const auto at = static_cast<std::size_t>((*letters)[i] - 'a');
        const std::string named(1, (*letters)[i]);
        if (at >= shown.size()) {
            refusal = say(text::kPoolUnknown, {named, letter(0), letter(static_cast<int>(shown.size()) - 1)},
                          english);
            return std::nullopt;
        }
        if (letters->find((*letters)[i]) != i) {
            refusal = say(text::kPoolRepeated, {named}, english);
            return std::nullopt;
        }
        order.push_back(static_cast<int>(shown[at]));
    }
    return order;
}

// The move a reply makes: the lettered one, or, where that builds the act,
// the move its statements make in the order put.
Move moveOf(const Offer& offer, int answer, const std::optional<std::vector<int>>& order) {
    const Move& chosen = offer.moves[static_cast<std::size_t>(answer)];
    if (!chosen.builds || !order || offer.set.pool == nullptr) {
        return chosen;
    }
    return arranged(chosen, *offer.set.pool, *order);
}

// Whether a reply chose the act where the other choice is right and put only
// the statements that choice runs (a deletion of nothing but moving on, at a
// value kept): the lists end as the right move leaves them, so it is right.
bool passesAsRight(const Offer& offer, int answer, const std::optional<std::vector<int>>& order) {
    const StatementPool* pool = offer.set.pool.get();
    return pool != nullptr && order && !pool->passes.empty() && *order == pool->passes &&
           answer != offer.right && offer.moves[static_cast<std::size_t>(answer)].builds &&
           !offer.moves[static_cast<std::size_t>(offer.right)].builds;
}

// The indices of `order` (into the pool's statements) as places in the
// pool as the trace writes it (lettered as at the first try).
std::vector<int> asRecorded(const std::vector<int>& order, const std::vector<std::size_t>& first) {
    std::vector<int> places;
    for (int statement : order) {
        places.push_back(static_cast<int>(
            std::find(first.begin(), first.end(), static_cast<std::size_t>(statement)) - first.begin()));
    }
    return places;
}

std::vector<int> asInts(const std::vector<std::size_t>& places) { return {places.begin(), places.end()}; }

} // namespace

void Practice::showPool(const StatementPool& pool, const std::vector<std::size_t>& shown,
                        bool withPrompt) const {
    const int width = outputWidth();
    writeWrapped(out_, inLanguage(text::kPoolHeading, english_), width);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        writeWrapped(
            out_, say(text::kQuizChoice, {letter(static_cast<int>(i)), pool.statements[shown[i]]}, english_),
            width);
    }
    if (withPrompt) {
        out_ << say(text::kPoolPrompt, {letter(0), letter(static_cast<int>(shown.size()) - 1)}, english_);
    }
    out_.flush();
}

std::optional<std::vector<int>> Practice::askOrder(std::size_t index, const StatementPool& pool,
                                                   const std::vector<std::size_t>& shown, int attempt,
                                                   int chosen) {
    if (trace_ != nullptr) {
        std::vector<std::string> statements;
        for (std::size_t place : shown) {
            statements.push_back(pool.statements[place]);
        }
        page_events::poolAsking(index, statements, attempt, chosen, entry_, run_, english_);
    }
    showPool(pool, shown, !answers_.inputEnded());
    while (!answers_.inputEnded()) {
        console::pageEvent(page_events::waitEvent("order"));
        const std::optional<std::string> line = answers_.replyLine();
        if (!line) {
            break;
        }
        std::string refusal;
        const std::optional<std::vector<int>> order = orderOf(*line, shown, english_, refusal);
        if (order) {
            return order;
        }
        answers_.refuse();
        writeWrapped(out_, "\n" + refusal, outputWidth());
        showPool(pool, shown, true);
    }
    return std::nullopt;
}

namespace {

// The lists as shown brought to where a move stands within its step (after
// the step's changes before it) while the move is asked, and put back after.
class WithinStep {
  public:
    WithinStep(Recorder& recorder, std::size_t index) : recorder_(recorder), index_(index) {
        const Decision* decision = recorder.decisionOf(index);
        before_ = decision != nullptr && decision->changesBefore > 0
                      ? static_cast<std::size_t>(decision->changesBefore)
                      : 0;
        recorder_.showFirstChanges(index_, before_);
    }
    WithinStep(const WithinStep&) = delete;
    WithinStep& operator=(const WithinStep&) = delete;
    ~WithinStep() { recorder_.unshowFirstChanges(index_, before_); }

  private:
    Recorder& recorder_;
    std::size_t index_;
    std::size_t before_ = 0;
};

} // namespace

bool Practice::take(Recorder& recorder, std::size_t index) {
    plan_.drop(index);
    ++asked_;
    const WithinStep atTheMove(recorder, index);
    const Offer first = offerAt(recorder, index, english_, order_);
    TraceWriter::SettledMove settled{
        choicesOf(recorder, first), first.right, {}, {}, false, recorder.decisionOf(index)->changesBefore};
    const StatementPool* pool = first.set.pool.get();
    // The pool's letters are drawn whether or not it is asked, so that the
    // moves after it are offered as they would be either way.
    std::vector<std::size_t> firstPool;
    if (pool != nullptr) {
        firstPool = drawnOrder(pool->statements.size(), order_);
        for (std::size_t place : firstPool) {
            settled.pool.push_back(pool->statements[place]);
        }
        settled.rightOrder = asRecorded(pool->rightOrder, firstPool);
    }
    bool rightFirst = false;
    for (int attempt = 1;; ++attempt) {
        // A try after the first letters the moves (and the statements)
        // afresh, so that going through the letters in turn wins nothing; the
        // first try's order stays the one the trace names them by.
        std::vector<std::size_t> places(first.moves.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            places[i] = i;
        }
        std::vector<std::size_t> poolPlaces = firstPool;
        if (attempt > 1) {
            places = drawnOrder(first.moves.size(), retryOrder_);
            if (pool != nullptr) {
                poolPlaces = drawnOrder(pool->statements.size(), retryOrder_);
            }
        }
        const Offer offer = relettered(first, places);
        settled.lettered.emplace_back(places.begin(), places.end());
        Reply reply{ask(recorder, index, offer, attempt), std::nullopt};
        if (reply.answer && offer.moves[static_cast<std::size_t>(*reply.answer)].builds && pool != nullptr) {
            reply.order = askOrder(index, *pool, poolPlaces, attempt, *reply.answer);
            if (!reply.order) {
                reply.answer.reset(); // input ended before the order: no move made
            }
        }
        settled.answers.push_back(reply.answer ? std::optional<int>(static_cast<int>(
                                                     places[static_cast<std::size_t>(*reply.answer)]))
                                               : std::nullopt);
        if (pool != nullptr) {
            settled.orders.push_back(
                reply.order ? std::optional<std::vector<int>>(asRecorded(*reply.order, firstPool))
                            : std::nullopt);
            settled.poolLettered.push_back(asRecorded(asInts(poolPlaces), firstPool));
        }
        bool right = false;
        const bool settledNow = grade(recorder, index, offer, attempt, reply, right, settled.fixed);
        if (right && !settled.rightAt) {
            settled.rightAt = attempt;
            rightFirst = attempt == 1;
        }
        if (settledNow) {
            break;
        }
    }
    right_ += rightFirst ? 1 : 0;
    fixed_ += settled.fixed ? 1 : 0;
    // The answers given: the try at which the move was right, where it was.
    tries_.push_back(
        static_cast<int>(std::count_if(settled.answers.begin(), settled.answers.end(),
                                       [](const std::optional<int>& answer) { return answer.has_value(); })));
    if (trace_ != nullptr) {
        trace_->move(index, settled, entry_, run_, english_);
    }
    return !answers_.inputEnded();
}

// Says what the reply did; true when the move is settled (made by the
// student or by the program), false when it is asked again. A move that
// builds its act is right when the choice and the order both are.
bool Practice::grade(Recorder& recorder, std::size_t index, const Offer& offer, int attempt,
                     const Reply& reply, bool& right, bool& fixed) {
    const std::optional<std::vector<int>> rightOrder =
        offer.set.pool != nullptr ? std::optional<std::vector<int>>(offer.set.pool->rightOrder)
                                  : std::nullopt;
    const Move rightMove = moveOf(offer, offer.right, rightOrder);
    const std::vector<std::string> saidRight = {letter(offer.right), moveWords(rightMove, english_)};
    page_events::MoveResult result{reply.answer, false, nullptr, "", "", "", false, false};
    const bool builds = reply.answer && offer.moves[static_cast<std::size_t>(*reply.answer)].builds;
    std::string said;
    if (!reply.answer) {
        said = steps::say(text::kPracticeNoAnswer, saidRight, english_);
        result.fixed = true;
    } else if ((*reply.answer == offer.right && (!builds || reply.order == rightOrder)) ||
               passesAsRight(offer, *reply.answer, reply.order)) {
        said = steps::say(text::kPracticeRight, saidRight, english_);
        result.right = true;
    } else {
        const Move chosen = moveOf(offer, *reply.answer, reply.order);
        result.feedback = saidWrong(recorder, index, offer, *reply.answer, chosen, result) + "\n";
        result.again = grading_ == Grading::kUndo && attempt < kMostTries;
        result.fixed = !result.again;
        said = result.again ? inLanguage(text::kPracticeUndone, english_)
                            : steps::say(text::kPracticeFixed, saidRight, english_);
    }
    const int width = outputWidth();
    // A right move in green; the words say it too, never the colour alone.
    writeInColour(result.right ? setGreenon1f : setWhiteon1f, [&] { writeWrapped(out_, said, width); });
    out_.flush();
    result.feedback += plainLine(said);
    fixed = fixed || result.fixed;
    right = result.right;
    if (trace_ != nullptr) {
        page_events::moveResult(index, result, entry_, run_, english_);
    }
    return !result.again;
}

// Says the wrong move: which it was, its drawing on a copy of the lists, what
// it leaked, lost or changed, and the misconception's explanation; the same
// for the page, plain. Returns the lines said, unwrapped.
std::string Practice::saidWrong(Recorder& recorder, std::size_t index, const Offer& offer, int answer,
                                const Move& chosen, page_events::MoveResult& result) {
    const std::vector<const char*> ids = mistakesOf(chosen);
    for (const char* id : ids) {
        noteMistake(id);
    }
    result.mistake = chosen.mistake.id;
    const Consequence consequence = consequenceOf(recorder, index, offer.set, chosen, english_);
    const int width = outputWidth();
    const std::string heading =
        steps::say(text::kPracticeChosen, {letter(answer), moveWords(chosen, english_)}, english_);
    // A wrong move in yellow (red on the blue background is hard to read).
    writeInColour(setYellowon1f, [&] { writeWrapped(out_, heading, width); });
    drawConsequence(consequence, english_, width);
    drawConsequence(consequence, english_, kWidestWidth, &result.drawing);
    for (const DrawnList& drawn : consequence.lists) {
        std::vector<int> leaving;
        for (const Leaving& node : drawn.changes.leaving) {
            leaving.push_back(node.value);
        }
        result.lists.push_back({inLanguage(*drawn.list.name, english_), drawn.list.ring,
                                drawn.list.shown.values, leaving, drawn.leaked, drawn.lost, drawn.end});
    }
    std::string lines = plainLine(heading);
    for (const std::string& line : consequence.lines) {
        writeWrapped(out_, "\t  " + line, width);
        lines += "\n" + line;
    }
    // Each misconception the move makes, with its explanation.
    for (const char* id : ids) {
        if (const text::Misconception* known = misconception(id)) {
            const std::string explanation = inLanguage(known->why, english_);
            if (result.explanation.empty()) {
                result.explanation = explanation; // the page's one line: the misreading's
            }
            const std::string why =
                steps::say(text::kPracticeMistake,
                           {inLanguage(known->name, english_), known->id, explanation}, english_);
            writeWrapped(out_, why, width);
            lines += "\n" + plainLine(why);
        }
    }
    if (ids.empty()) {
        const std::string unnamed = inLanguage(text::kPracticeNoMisconception, english_);
        writeWrapped(out_, unnamed, width);
        lines += "\n" + plainLine(unnamed);
    }
    return lines;
}

void Practice::noteMistake(const char* id) {
    // The ids stay in the order they were first met, and a move without one adds nothing.
    if (id != nullptr && std::find(mistakes_.begin(), mistakes_.end(), id) == mistakes_.end()) {
        mistakes_.emplace_back(id);
    }
}

RunScore Practice::endRun() {
    const int width = outputWidth();
    writeWrapped(out_,
                 asked_ == 0 ? inLanguage(text::kPracticeNoMoves, english_)
                             : steps::say(text::kPracticeScore,
                                          {number(right_), number(asked_), number(fixed_)}, english_),
                 width);
    if (!mistakes_.empty()) {
        std::string names;
        for (const std::string& id : mistakes_) {
            const text::Misconception* known = misconception(id.c_str());
            names += (names.empty() ? "" : inLanguage(text::kCostListSeparator, english_)) +
                     std::string(known != nullptr ? inLanguage(known->name, english_) : id.c_str());
        }
        writeWrapped(out_, steps::say(text::kPracticeMet, {names}, english_), width);
    }
    out_.flush();
    if (trace_ != nullptr) {
        trace_->practiceScore(right_, asked_, fixed_, mistakes_, entry_, run_);
    }
    totalAsked_ += asked_;
    totalRight_ += right_;
    totalFixed_ += fixed_;
    return RunScore{"practice", asked_, right_, fixed_, mistakes_, tries_};
}

void Practice::sayTotal(bool english) {
    if (totalSaid_ || totalAsked_ == 0) {
        return;
    }
    totalSaid_ = true;
    writeWrapped(out_,
                 steps::say(text::kPracticeTotal,
                            {number(totalRight_), number(totalAsked_), number(totalFixed_)}, english),
                 outputWidth());
    out_.flush();
}

} // namespace steps
