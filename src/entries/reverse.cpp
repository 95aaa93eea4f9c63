// The tenth menu entry (choice 11), built with the build option
// LINKLIST_TENTH_ENTRY: the main list reversed in place by exchanging the
// values at its two ends, walking inwards. It is this file (its algorithm,
// its steps, its moves and its row), its words (reverse.texts) and its line
// in the entry table; the program gives it step mode, the trace with its
// decisions, quiz questions, practice moves, the cost report and a growth
// row from its row, and the menu a line of its own.
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

const steps::Text kReverseWords = {"reverse", "", "Reverse in place", gbk::kItemReverseZh};

// Its decision at each pair of ends, and its choices: exchange them, or stop
// where they met.
const char kMeetKind[] = "meet";
const steps::ChoiceId kExchangeChoice{"exchange"};
const steps::ChoiceId kStopChoice{"stop"};

// The moves at a pair of ends, i and j on them: exchange their values (left
// and right keep them), or stop. Stopping while i < j leaves the middle in its
// old order; exchanging through the list writes right to both ends; once the
// ends have met, either exchange walks past the middle.
steps::MoveSet reverseMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.list(list_id::kMain);
    const int i = static_cast<int>(scene.about(place::kI));
    const int j = static_cast<int>(scene.about(place::kJ));
    const long long left = scene.about(place::kLeft);
    const long long right = scene.about(place::kRight);
    MoveSet set{{{"i", list, i}, {"j", list, j}}, {{list, i}, {list, j}}, {}, {}};
    const std::vector<MoveOp> exchange = {{Op::kSet, list, i, right}, {Op::kSet, list, j, left}};
    const std::vector<MoveOp> overwriting = {{Op::kSet, list, i, right}, {Op::kSet, list, j, right}};
    if (scene.taken(kExchangeChoice)) {
        set.right = move(text::kMoveReverseExchange, {});
        set.mistakes.push_back(move(text::kMoveReverseStop, {}, mistake::kReverseStopsEarly));
        set.mistakes.push_back(
            move(text::kMoveReverseOverwriting, {}, mistake::kReverseOverwrites, overwriting));
    } else {
        set.right = move(text::kMoveReverseStop, {});
        set.mistakes.push_back(move(text::kMoveReverseExchange, {}, mistake::kReversePastMiddle, exchange));
        set.mistakes.push_back(
            move(text::kMoveReverseOverwriting, {}, mistake::kReversePastMiddle, overwriting));
    }
    return set;
}

const steps::DecisionKind kMeet = {
    kMeetKind,
    &text::kQuizReverse,
    {{kExchangeChoice, &text::kQuizReverseExchange, &text::kWhyReverseExchange},
     {kStopChoice, &text::kQuizReverseStop, &text::kWhyReverseStop}},
    nullptr,
    nullptr,
    false,
    reverseMoves};

// The test that decides at each pair of ends, marked at a move.
const steps::SourceLine& walkTest() { return code::line(code::Line::kReverseWalk); }

// The steps of the walk: each pair of ends exchanged, and where they met.
class ReverseSteps : public EntrySteps {
  public:
    explicit ReverseSteps(const EntryContext& run) : EntrySteps(run) {
        watchMain();
        beginPhase("reverse", text::kPhaseReverse);
    }

    // The values at i and j were exchanged (left was at i, right at j).
    void exchanged(int i, int j) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kExchanges);
        const Args args = {
            {kI, i}, {kJ, j}, {kLeft, on_->valueAt(main_, j)}, {kRight, on_->valueAt(main_, i)}};
        on_->step({text::kReverseExchange,
                   args,
                   code::line(code::Line::kReverseExchange),
                   {main_},
                   {{main_, i}, {main_, j}},
                   {{"i", main_, i}, {"j", main_, j}},
                   steps::decidedOn(steps::decided(kMeet, args, kExchangeChoice), walkTest())});
    }

    // The ends met: i is no longer before j.
    void met(int i, int j) {
        if (on_ == nullptr || on_->lengthOf(main_) == 0) {
            return;
        }
        const Args about = {{kI, i},
                            {kJ, j},
                            {kLeft, on_->valueAt(main_, std::min(i, on_->lengthOf(main_)))},
                            {kRight, on_->valueAt(main_, std::max(j, 1))}};
        on_->step({text::kReverseMet,
                   {{kI, i}},
                   code::line(code::Line::kReverseWalk),
                   {main_},
                   {},
                   {{"i", main_, i}, {"j", main_, j}},
                   steps::decidedOn(steps::decided(kMeet, about, kStopChoice), walkTest())});
    }
};

} // namespace

} // namespace entries

using namespace entries;

bool reverseInPlace(EntryContext& run) {
    LinkList<int>& s = run.main;
    ReverseSteps narration(run);
    int i = 1;
    int j = s.getLen();
    while (compared(s, i < j)) { // @reverse-walk
        int left = 0;
        int right = 0;
        if (s.getElem(left, i) && s.getElem(right, j)) {
            s.setElem(right, i); // @reverse-exchange
            s.setElem(left, j);
        }
        narration.exchanged(i, j);
        ++i;
        --j;
    }
    narration.met(i, j);
    narration.play();
    showList(run.dialogue, words::kReversed, s);
    return true;
}

namespace entries {

extern const MenuEntry kReverseEntry; // the row, read by the entry table
const MenuEntry kReverseEntry = {
    11,
    &kReverseWords,
    reverseInPlace,
    {{list_id::kMain, &text::kMainList}},
    {&text::kWorkReverse, kNoSort, {{1, 2, steps::kStaysZero, steps::kStaysZero}, &text::kOrderWalk}},
    {noReplies, &growth::text::kGrowReverse, {}},
    {&kMeet},
    "",
    &steps::text::kLessonReverse,
};

} // namespace entries
