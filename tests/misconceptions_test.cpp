// The table of misconceptions against the entries: every misconception is
// offered as a wrong move by some entry, at some step of a run on fixture
// lists, and carried out on a copy of the lists (consequenceOf, the
// practice's own workbench) it is drawn and says what it did; every mistake
// an entry offers is in the table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "demo_harness.h"
#include "entries/entry_support.h"
#include "entries/entry_table.h"
#include "steps/learn/misconceptions.h"
#include "steps/learn/practice.h"
#include "steps/record/moves.h"
#include "steps/session.h"

namespace {

using Values = std::vector<int>;

// What a wrong move did, where it was first offered.
struct Drawn {
    int entry;
    std::size_t step; // from 1
    std::string drawing;
    std::string rightDrawing; // the same lists after the right move
    std::vector<std::string> lines;
};

// Runs an entry on fixture lists, recorded without being shown, and keeps,
// for each mistake it offers, what the first offer of it did.
void collect(int choice, const Values& mainList, const GivenValues& second, const std::string& input,
             std::map<std::string, Drawn>& drawn) {
    fill(s, mainList);
    CaptureStdout out;
    const entries::MenuEntry& row = *entries::findEntry(choice);
    steps::Session session(entries::sessionSetupOf(row, 0));
    s.setMonitor(&session);
    entries::EntryContext run{s, second, newDialogue(input), &session};
    row.run(run);
    s.setMonitor(nullptr);
    // A copy of the record, its lists shown step by step as practice shows them.
    steps::Recorder record = session.recorder();
    for (std::size_t index = 0; index < record.stepCount(); ++index) {
        if (steps::hasMove(record, index)) {
            const steps::Decision& decision = *record.decisionOf(index);
            const steps::MoveSet set = decision.kind->moves(steps::MoveScene(record, index));
            for (const steps::Move& move : steps::offeredMoves(set)) {
                ASSERT_NE(move.mistake.id, nullptr) << "entry " << choice << ": a mistake without a name";
                if (drawn.count(move.mistake.id) == 0) {
                    const steps::Consequence wrong = steps::consequenceOf(record, index, set, move, true);
                    const steps::Consequence right =
                        steps::consequenceOf(record, index, set, set.right, true);
                    Drawn seen{choice, index + 1, "", "", wrong.lines};
                    steps::drawConsequence(wrong, true, 1000, &seen.drawing);
                    steps::drawConsequence(right, true, 1000, &seen.rightDrawing);
                    drawn.emplace(move.mistake.id, seen);
                }
            }
        }
        record.showForward(index);
    }
    out.take();
}

TEST(Misconceptions, EachIsOfferedBySomeEntryAndDrawnOnACopy) {
    const Values lists = {5, 3, 5, 8, 1, 7};
    const GivenValues second = Values{3, 9, 3, 1, 8};
    const struct {
        int choice;
        GivenValues second;
        std::string input;
    } runs[] = {
        {1, second, ""},
        {2, second, ""},
        {3, second, ""},
        {4, second, ""},
        {5, Values{3, 5, 8}, ""},  // a subset: the supplement is looked up too
        {5, Values{3, 4, 8}, ""},  // not a subset
        {6, std::nullopt, "13\n"}, // 5 + 8: found
        {6, std::nullopt, "99\n"}, // never found
        {7, std::nullopt, "6\n"},
        {7, std::nullopt, "5\n"},    // a value the list holds already
        {8, std::nullopt, "2\n5\n"}, // 5 on a bound, 3 inside, 8 outside
        {9, std::nullopt, "7\n3\n2\n"},
    };
    std::map<std::string, Drawn> drawn;
    for (const auto& run : runs) {
        collect(run.choice, lists, run.second, run.input, drawn);
    }
    std::set<std::string> table;
    for (const steps::text::Misconception& known : steps::text::kMisconceptions) {
        table.insert(known.id);
        SCOPED_TRACE(known.id);
        EXPECT_NE(*known.name.en, '\0');
        EXPECT_NE(*known.name.zh, '\0');
        EXPECT_NE(*known.why.en, '\0');
        EXPECT_NE(*known.why.zh, '\0');
        const auto found = drawn.find(known.id);
        ASSERT_NE(found, drawn.end()) << "no entry offers it";
        const Drawn& at = found->second;
        SCOPED_TRACE("entry " + std::to_string(at.entry) + ", step " + std::to_string(at.step));
        EXPECT_NE(at.drawing.find(" -> "), std::string::npos) << at.drawing;
        // It says what it did, or at least draws the lists otherwise than
        // the right move leaves them.
        EXPECT_TRUE(!at.lines.empty() || at.drawing != at.rightDrawing) << at.drawing;
    }
    EXPECT_EQ(table.size(), std::size(steps::text::kMisconceptions)) << "an id written twice";
    for (const auto& [id, at] : drawn) {
        EXPECT_EQ(table.count(id), 1u)
            << "entry " << at.entry << " offers " << id << ", which the table lacks";
        EXPECT_NE(steps::misconception(id.c_str()), nullptr) << id;
    }
}

// A wrong move's exact lines and drawing, on small lists where it touches
// the first node, leaves one node behind, or leaves a circle: the first
// offer of the misconception in the run (or a later one), the move beginning
// with `words`.
struct Small {
    const char* what;
    int choice;
    Values mainList;
    GivenValues second;
    std::string input;
    const char* mistake;
    const char* words;
    std::vector<std::string> drawing; // each list's chain, or the circle and what left it
    std::vector<std::string> lines;
    int offer = 1; // the first offer of the mistake, or a later one
};

Drawn firstOffer(const Small& c) {
    fill(s, c.mainList);
    CaptureStdout out;
    const entries::MenuEntry& row = *entries::findEntry(c.choice);
    steps::Session session(entries::sessionSetupOf(row, 0));
    s.setMonitor(&session);
    entries::EntryContext run{s, c.second, newDialogue(c.input), &session};
    row.run(run);
    s.setMonitor(nullptr);
    steps::Recorder record = session.recorder();
    int offers = 0;
    for (std::size_t index = 0; index < record.stepCount(); ++index) {
        if (steps::hasMove(record, index)) {
            const steps::MoveSet set = record.decisionOf(index)->kind->moves(steps::MoveScene(record, index));
            for (const steps::Move& move : steps::offeredMoves(set)) {
                if (std::string(move.mistake.id) == c.mistake &&
                    steps::moveWords(move, true).rfind(c.words, 0) == 0 && ++offers == c.offer) {
                    const steps::Consequence wrong = steps::consequenceOf(record, index, set, move, true);
                    Drawn seen{c.choice, index + 1, "", "", wrong.lines};
                    steps::drawConsequence(wrong, true, 1000, &seen.drawing);
                    out.take();
                    return seen;
                }
            }
        }
        record.showForward(index);
    }
    out.take();
    return {c.choice, 0, "", "", {}};
}

// The lines of a drawing, each without its indent.
std::vector<std::string> drawnLines(const std::string& drawing) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < drawing.size()) {
        std::size_t end = drawing.find('\n', at);
        end = end == std::string::npos ? drawing.size() : end;
        const std::string line = drawing.substr(at, end - at);
        const std::size_t text = line.find_first_not_of("\t ");
        if (text != std::string::npos) {
            lines.push_back(line.substr(text));
        }
        at = end + 1;
    }
    return lines;
}

TEST(Misconceptions, AWrongMoveAtTheEdgesSaysItsNumbersExactly) {
    // clang-format off
    const Small cases[] = {
        {"freed first, the first node: the chain cut after the head node, 1 node lost",
         8, {4, 9}, std::nullopt, "2\n5\n", "free-before-relink", "delete the node at i: delete removed; predecessor",
         {"main list: predecessor:head -> (freed memory)"},
         {"removed->next was read from freed memory (undefined behaviour): the chain is cut after the head node.",
          "9 can no longer be reached from head, and nothing frees it: 1 node lost."}},
        {"unlinked without freeing, the only node: 1 node leaked",
         8, {3}, std::nullopt, "2\n5\n", "unlink-without-free", "delete the node at i: predecessor->next = removed->next",
         {"main list: predecessor:head -> ~removed:3~ -> NULL"},
         {"3 is no longer reachable but not freed: 1 node leaked."}},
        {"the merge stopped with one value left: (1 value)",
         4, {1, 3}, Values{2}, "", "merge-stops-early", "append",
         {"first list (main): head -> 1 -> i:3 -> NULL", "second list (new): head -> k:2 -> NULL",
          "merged list: head -> 1 -> +2 -> NULL"},
         {"It stops here: 3 in the first list (main) is never dealt with (1 value)."}},
        {"a person unlinked without being freed: the circle as it stood",
         9, {}, std::nullopt, "7\n3\n2\n", "unlink-without-free", "unlink the person",
         {"circle: 1 -> 2 -> predecessor:3 -> ~removed:4~ -> 5 -> 6 -> 7 -> (back to 1)", "gone: +4"},
         {"4 is no longer reachable but not freed: 1 node leaked."}},
        {"the same in the second round: who left before, and who leaks now",
         9, {}, std::nullopt, "7\n3\n2\n", "unlink-without-free", "unlink the person",
         {"circle: 1 -> 2 -> 3 -> 5 -> predecessor:6 -> ~removed:7~ -> (back to 1)", "gone: 4, +7"},
         {"7 is no longer reachable but not freed: 1 node leaked."}, 2},
    };
    // clang-format on
    for (const Small& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn at = firstOffer(c);
        ASSERT_GT(at.step, 0u) << "not offered";
        EXPECT_EQ(drawnLines(at.drawing), c.drawing);
        EXPECT_EQ(at.lines, c.lines);
    }
}

// Moves with the same words and the same statements are offered once: an
// entry that states the same mistake twice (here, unlinking the node at i,
// as two misreadings) offers it as one choice, whatever the order drawn.
steps::MoveSet twiceTheSameMistake(const steps::MoveScene& scene) {
    using namespace entries::moves;
    const int list = scene.list(entries::list_id::kMain);
    const int at = static_cast<int>(scene.about(steps::place::kPosition));
    MoveSet set = entries::moves::at("i", list, at);
    set.right = moveOn("i", list, at);
    set.mistakes.push_back(unlinkAndFree("i", list, at, mistake::kIntervalInverted));
    set.mistakes.push_back(unlinkAndFree("i", list, at, mistake::kIntervalInverted));
    set.mistakes.push_back(testAgain("i"));
    return set;
}

TEST(Misconceptions, TwoMovesWithTheSameEffectAreOfferedOnce) {
    static const steps::DecisionKind kKind = {"keep",
                                              &steps::text::kQuizInterval,
                                              {{entries::choice::kKept, &steps::text::kQuizKept},
                                               {entries::choice::kDeleted, &steps::text::kQuizDeleted}},
                                              nullptr,
                                              nullptr,
                                              false,
                                              twiceTheSameMistake};
    LinkList<int> list;
    fill(list, {1, 7, 4});
    steps::Recorder record;
    const int main = record.watch(list, entries::list_id::kMain.id, steps::text::kMainList);
    const steps::Args args = {{"position", 2}, {"value", 7}, {"lower", 8}, {"upper", 9}};
    record.addStep({steps::text::kIntervalKeep,
                    args,
                    code::line(code::Line::kIntervalKeep),
                    {main},
                    {{main, 2}},
                    {{"i", main, 2}},
                    steps::decided(kKind, args, entries::choice::kKept)});
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        draws::SplitMix64 order(steps::quizState(seed));
        const steps::Offer offer = steps::offerAt(record, 0, true, order);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(offer.moves.size(), 3u); // the right move, the unlinking once, testing again
        int unlinking = 0;
        for (const steps::Move& move : offer.moves) {
            unlinking += move.words == &steps::text::kMoveUnlinkFree ? 1 : 0;
        }
        EXPECT_EQ(unlinking, 1);
        EXPECT_EQ(offer.moves[static_cast<std::size_t>(offer.right)].mistake.id, nullptr);
    }
}

} // namespace
