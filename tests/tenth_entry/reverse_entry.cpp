// A tenth menu entry that lives in the tests: the main list reversed in
// place by exchanging the values at its two ends, walking inwards. It is this
// file alone (its algorithm, its steps, its texts and its row) and the line
// of main() below that registers it: the program gives it step mode, the
// trace with its decisions, quiz questions, the cost report and a growth row
// from its row, and the menu a line of its own (choice 11). Its code lines
// come from its tags, as the program's do:
//
//   python3 tools/gen_code_lines.py --namespace reverse_code
//       tests/tenth_entry/reverse_entry.cpp > tests/tenth_entry/code_lines.h
#include "entries/entry_support.h"
#include "program.h"
#include "tenth_entry/code_lines.h"

namespace {

using namespace entries;

// Its texts, English and Chinese (GBK bytes), with the names of their places.
const steps::Text kWords = {"reverse", "", "Reverse in place", "\xd4\xad\xb5\xd8\xb7\xb4\xd7\xaa"};
const steps::Text kMainListName = {"reverseMainList", "", "main list", "\xd6\xf7\xc1\xb4\xb1\xed"};
const steps::Text kPhase = {"phaseReverse", "", "reversing", "\xb7\xb4\xd7\xaa"};
const steps::Text kExchanged = {"reverseExchange", "i j left right",
                                "Positions {0} and {1} are exchanged: {2} and {3} change places.",
                                "\xb5\xda {0} \xb8\xf6\xba\xcd\xb5\xda {1} "
                                "\xb8\xf6\xbd\xbb\xbb\xbb\xa3\xba{2} \xd3\xeb {3} \xbb\xa5\xbb\xbb"
                                "\xce\xbb\xd6\xc3\xa1\xa3"};
const steps::Text kMet = {
    "reverseMet", "i", "The ends met at position {0}: the list is reversed.",
    "\xc1\xbd\xb6\xcb\xd4\xda\xb5\xda {0} \xb8\xf6\xcf\xe0\xd3\xf6\xa3\xba\xc1\xb4\xb1\xed"
    "\xd2\xd1\xb7\xb4\xd7\xaa\xa1\xa3"};
const steps::Text kQuestion = {
    "reverseQuestion", "i j left right",
    "Position {0} holds {2}, position {1} holds {3}: are they exchanged, or have the ends met?",
    "\xb5\xda {0} \xb8\xf6\xca\xc7 {2}\xa3\xac\xb5\xda {1} \xb8\xf6\xca\xc7 "
    "{3}\xa3\xba\xbd\xbb\xbb\xbb\xd5\xe2"
    "\xc1\xbd\xb8\xf6\xd6\xb5\xa3\xac\xbb\xb9\xca\xc7\xc1\xbd\xb6\xcb\xd2\xd1\xbe\xad\xcf\xe0\xd3\xf6\xa3"
    "\xbf"};
const steps::Text kExchange = {"reverseExchangeChoice", "", "exchanged", "\xbd\xbb\xbb\xbb"};
const steps::Text kStop = {"reverseStop", "", "the ends have met", "\xc1\xbd\xb6\xcb\xcf\xe0\xd3\xf6"};
const steps::Text kWork = {"workReverse", "exchanges", "values exchanged: {0}",
                           "\xbd\xbb\xbb\xbb {0} \xb4\xce"};
const steps::Text kOrderMeaning = {"orderReverse", "", "n the length of the main list",
                                   "n \xce\xaa\xd6\xf7\xc1\xb4\xb1\xed\xb5\xc4\xb3\xa4\xb6\xc8"};
const steps::Text kReversed = {
    "reversed", "", "\n\tThe list reversed:", "\n\t\xb7\xb4\xd7\xaa\xba\xf3\xb5\xc4\xc1\xb4\xb1\xed\xa3\xba"};
const growth::text::Text kGrowthWords = {"The main list is reversed.",
                                         "\xd6\xf7\xc1\xb4\xb1\xed\xd4\xad\xb5\xd8\xb7\xb4\xd7\xaa\xa1\xa3"};

// Its decision at each pair of ends: exchange them, or stop where they met.
const steps::DecisionKind kMeet = {"meet", &kQuestion, {{"exchange", &kExchange}, {"stop", &kStop}}};

class ReverseSteps : public EntrySteps {
  public:
    explicit ReverseSteps(const EntryContext& run) : EntrySteps(run) {
        watchMain();
        beginPhase("reverse", kPhase);
    }

    void exchanged(int i, int j) {
        if (on_ == nullptr) {
            return;
        }
        countWork("exchanges");
        const Args args = {
            {"i", i}, {"j", j}, {"left", on_->valueAt(main_, j)}, {"right", on_->valueAt(main_, i)}};
        on_->step({kExchanged,
                   args,
                   reverse_code::line(reverse_code::Line::kReverseExchange),
                   {main_},
                   {{main_, i}, {main_, j}},
                   {{"i", main_, i}, {"j", main_, j}},
                   steps::decided(kMeet, args, "exchange")});
    }

    void met(int i, int j) {
        if (on_ == nullptr || on_->lengthOf(main_) == 0) {
            return;
        }
        const Args about = {{"i", i},
                            {"j", j},
                            {"left", on_->valueAt(main_, std::min(i, on_->lengthOf(main_)))},
                            {"right", on_->valueAt(main_, std::max(j, 1))}};
        on_->step({kMet,
                   {{"i", i}},
                   reverse_code::line(reverse_code::Line::kReverseWalk),
                   {main_},
                   {},
                   {{"i", main_, i}, {"j", main_, j}},
                   steps::decided(kMeet, about, "stop")});
    }
};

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
    showList(run.dialogue, kReversed, s);
    return true;
}

const MenuEntry kReverseEntry = {
    11,
    &kWords,
    reverseInPlace,
    {{"main", &kMainListName}},
    {&kWork, kNoSort, {{1, 2, steps::kStaysZero, steps::kStaysZero}, &kOrderMeaning}},
    {noReplies, &kGrowthWords, {}},
    {&kMeet},
    nullptr, // no lesson: quiz and practice go straight to the steps
};

} // namespace

int main(int argc, char** argv) {
    entries::registerEntry(kReverseEntry);
    return runCommandLine(parseCommandLine(argc, argv));
}
