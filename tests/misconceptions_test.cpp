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
    // The sentences consequenceOf gives for the wrong move; empty when the move has nothing to say
    // beyond its drawing.
    std::vector<std::string> lines;
};

// Runs an entry on fixture lists, recorded without being shown, and keeps,
// for each mistake it offers, what the first offer of it did.
void collect(int choice, const Values& mainList, const GivenValues& second, const std::string& input,
             std::map<std::string, Drawn>& drawn) {
    // The list is filled while the session is not yet its monitor, so these appends are not
    // reported to it as part of the entry's run.
    fill(s, mainList);
    CaptureStdout out;
    const entries::MenuEntry& row = *entries::findEntry(choice);
    steps::Session session(entries::sessionSetupOf(row, 0));
    s.setMonitor(&session);
    entries::EntryContext run{s, second, newDialogue(input), &session};
    row.run(run);
    // The list outlives this function but the session does not, so the pointer to it has to be
    // taken back before returning.
    s.setMonitor(nullptr);
    // A copy of the record, its lists shown step by step as practice shows them.
    steps::Recorder record = session.recorder();
    for (std::size_t index = 0; index < record.stepCount(); ++index) {
        // Only steps that pass this test are asked for a decision and its moves, which are then
        // dereferenced without a further check.
        if (steps::hasMove(record, index)) {
            const steps::Decision& decision = *record.decisionOf(index);
            const steps::MoveSet set = decision.kind->moves(steps::MoveScene(record, index));
            for (const steps::Move& move : steps::offeredMoves(set)) {
                // The id is the key of the map below, so it must not be null. A failure returns
                // from collect() only; the calling test goes on with its next run.
                ASSERT_NE(move.mistake.id, nullptr) << "entry " << choice << ": a mistake without a name";
                // The map is shared by all the runs, so a mistake keeps the drawing of the first
                // entry and step that offered it, and later offers are passed over.
                if (drawn.count(move.mistake.id) == 0) {
                    // Both consequences start from the same step and the same lists, so a
                    // difference between their drawings comes from the move alone.
                    const steps::Consequence wrong = steps::consequenceOf(record, index, set, move, true);
                    const steps::Consequence right =
                        steps::consequenceOf(record, index, set, set.right, true);
                    Drawn seen{choice, index + 1, "", "", wrong.lines};
                    // Drawn with the same arguments as the right move below, because the test
                    // compares the two drawings as plain strings.
                    steps::drawConsequence(wrong, true, 1000, &seen.drawing);
                    steps::drawConsequence(right, true, 1000, &seen.rightDrawing);
                    drawn.emplace(move.mistake.id, seen);
                }
            }
        }
        // Comes after the moves of this step have been tried: they have to act on the lists as
        // they stand before the step, and this brings the lists on to the next one.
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
    // Keyed by std::string, so that ids are matched by their characters and not by the address of
    // the literal.
    std::map<std::string, Drawn> drawn;
    std::set<int> ran;
    for (const auto& run : runs) {
        collect(run.choice, lists, run.second, run.input, drawn);
        ran.insert(run.choice);
    }
    // Every other entry of the table, on the same lists with its row's sample.
    for (const entries::MenuEntry* row : entries::allEntries()) {
        // Entries already run above with chosen inputs are left out; a new entry in the table is
        // covered here without a change to this test, provided its sample input carries it
        // through.
        if (ran.count(row->choice) == 0) {
            collect(row->choice, lists, second, row->sample, drawn);
        }
    }
    // Collects each id once, so that an id used for two rows makes the set smaller than the table,
    // which the size check after the loop reports.
    std::set<std::string> table;
    for (const steps::text::Misconception& known : steps::text::kMisconceptions) {
        table.insert(known.id);
        SCOPED_TRACE(known.id);
        EXPECT_NE(*known.name.en, '\0');
        EXPECT_NE(*known.name.zh, '\0');
        EXPECT_NE(*known.why.en, '\0');
        EXPECT_NE(*known.why.zh, '\0');
        const auto found = drawn.find(known.id);
        // An assertion that stops the test, since the iterator is dereferenced on the next line.
        ASSERT_NE(found, drawn.end()) << "no entry offers it";
        const Drawn& at = found->second;
        SCOPED_TRACE("entry " + std::to_string(at.entry) + ", step " + std::to_string(at.step));
        // A drawing without a single link would mean that no chain was drawn at all.
        EXPECT_NE(at.drawing.find(" -> "), std::string::npos) << at.drawing;
        // It says what it did, or at least draws the lists otherwise than
        // the right move leaves them.
        EXPECT_TRUE(!at.lines.empty() || at.drawing != at.rightDrawing) << at.drawing;
    }
    EXPECT_EQ(table.size(), std::size(steps::text::kMisconceptions)) << "an id written twice";
    // The opposite direction: the loop above looks for each row of the table among the offers,
    // this one looks for each offered id in the table.
    for (const auto& [id, at] : drawn) {
        EXPECT_EQ(table.count(id), 1u)
            << "entry " << at.entry << " offers " << id << ", which the table lacks";
        // Looks the id up through a pointer to the map's own copy of the text, so the lookup has
        // to compare characters to succeed.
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
    // Narrows the match where one misconception is offered with different statements; only the
    // start of the English words has to agree.
    const char* words;
    std::vector<std::string> drawing; // each list's chain, or the circle and what left it
    std::vector<std::string> lines;
    int offer = 1; // the first offer of the mistake, or a later one
};

// Records a run as collect() does, then walks its steps until the wanted offer turns up and
// returns what that move did. The right move's drawing stays empty, as the caller compares with
// fixed text. Steps count from 1, so a returned step of 0 means that the offer was never made.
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
                // The counter is raised last in the condition, so it counts only moves whose id
                // and words both match. With an offer of 2 the first match leaves it at 1 and the
                // search goes on to a later one.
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
        // A last line without a line end runs to the end of the text; the position is then set one
        // past the size, which ends the loop.
        end = end == std::string::npos ? drawing.size() : end;
        const std::string line = drawing.substr(at, end - at);
        const std::size_t text = line.find_first_not_of("\t ");
        // Lines of nothing but blanks are dropped. The text "\tab\n\ncd" gives "ab" and "cd", so
        // the expected drawings need neither indents nor empty lines.
        if (text != std::string::npos) {
            lines.push_back(line.substr(text));
        }
        at = end + 1;
    }
    return lines;
}

// Compares whole drawings and sentences, singular and plural included. In the circle cases 7, 3, 2
// means seven people, counting by three from person 2: 2, 3, 4 sends out 4, then 5, 6, 7 sends out
// 7. So the second offer shows 4 as gone before and 7 as the new leak. In the merge case the
// second offer comes once 1 is merged, which leaves 3 and 2 waiting.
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
        {"the merge ended with a value left in each list: (1 value) each",
         4, {1, 3}, Values{2}, "", "merge-stops-early", "the merge is over",
         {"first list (main): head -> 1 -> i:3 -> NULL", "second list (new): head -> k:2 -> NULL",
          "merged list: head -> 1 -> NULL"},
         {"Unlike the right move, the merged list now lacks 2.",
          "It stops here: 3 in the first list (main) is never dealt with (1 value).",
          "It stops here: 2 in the second list (new) is never dealt with (1 value)."}, 2},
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
        // Step 0 is firstOffer()'s answer for an offer that never came; stopping here keeps that
        // apart from a wrong drawing.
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
    // Needs its full name: the local integer called at hides the function of the same name.
    MoveSet set = entries::moves::at("i", list, at);
    set.right = moveOn("i", list, at);
    set.mistakes.push_back(unlinkAndFree("i", list, at, mistake::kIntervalInverted));
    set.mistakes.push_back(unlinkAndFree("i", list, at, mistake::kIntervalInverted));
    // A mistake with a different effect, which must survive when the two equal ones are merged
    // into one choice.
    set.mistakes.push_back(testAgain("i"));
    return set;
}

TEST(Misconceptions, TwoMovesWithTheSameEffectAreOfferedOnce) {
    // Static because a decision refers to its kind through a pointer, which then stays valid for
    // as long as the record is used.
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
    // The value 7 lies below the interval 8 to 9, so keeping it is the right decision and
    // unlinking it is the misreading.
    const steps::Args args = {{steps::place::kPosition, 2},
                              {steps::place::kValue, 7},
                              {steps::place::kLower, 8},
                              {steps::place::kUpper, 9}};
    record.addStep({steps::text::kIntervalKeep,
                    args,
                    code::line(code::Line::kIntervalKeep),
                    {main},
                    {{main, 2}},
                    {{"i", main, 2}},
                    steps::decided(kKind, args, entries::choice::kKept)});
    // Each seed gives the generator another starting state, so the merging of equal moves is
    // checked under different orders and not just one.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        draws::SplitMix64 order(steps::quizState(seed));
        const steps::Offer offer = steps::offerAt(record, 0, true, order);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The set holds four moves, the right one and three mistakes, of which two are the same.
        ASSERT_EQ(offer.moves.size(), 3u); // the right move, the unlinking once, testing again
        int unlinking = 0;
        for (const steps::Move& move : offer.moves) {
            // Compares the address of the text, which is enough because a move points at the
            // shared text instead of holding a copy.
            unlinking += move.words == &steps::text::kMoveUnlinkFree ? 1 : 0;
        }
        EXPECT_EQ(unlinking, 1);
        // The right move's place changes with the order drawn, so it is found through the offer's
        // own index; it is recognised by having no mistake id.
        EXPECT_EQ(offer.moves[static_cast<std::size_t>(offer.right)].mistake.id, nullptr);
    }
}

} // namespace

namespace {

// A run of an entry recorded without being shown, its lists as practice shows
// them before the step, and the move set there
struct RecordedAt {
    steps::Recorder record;
    steps::MoveSet set;
    std::size_t index; // of the step
};
// ... at the run's `move`-th step that practice can ask (from 1).
RecordedAt recordedAt(int choice, const Values& mainList, const GivenValues& second, const std::string& input,
                      std::size_t move, const char* kind = nullptr) {
    fill(s, mainList);
    CaptureStdout out;
    const entries::MenuEntry& row = *entries::findEntry(choice);
    steps::Session session(entries::sessionSetupOf(row, 0));
    s.setMonitor(&session);
    entries::EntryContext run{s, second, newDialogue(input), &session};
    row.run(run);
    s.setMonitor(nullptr);
    // If the run has fewer matching steps than asked for, the set stays as it is built here; the
    // callers check its statement pool before they use it.
    RecordedAt at{session.recorder(), {}, 0};
    std::size_t moves = 0;
    for (std::size_t index = 0; index < at.record.stepCount(); ++index) {
        // Without a kind every step qualifies. With one, a step that has no decision is compared
        // as the empty text, so it does not match a named kind and its null pointer is not
        // followed.
        const bool ofKind = kind == nullptr || std::string(at.record.decisionOf(index) != nullptr
                                                               ? at.record.decisionOf(index)->kind->id
                                                               : "") == kind;
        // The counter comes last, so steps of another kind, or without a move, do not use up a
        // number.
        if (steps::hasMove(at.record, index) && ofKind && ++moves == move) {
            at.index = index;
            at.set = at.record.decisionOf(index)->kind->moves(steps::MoveScene(at.record, index));
            // Leaves before showForward(), so the returned record still shows the lists as they
            // were before the chosen step, which is what consequenceOf has to start from.
            break;
        }
        at.record.showForward(index);
    }
    out.take();
    return at;
}

// Every arrangement of n statements: each sequence of distinct indices.
std::vector<std::vector<int>> arrangements(int n) {
    std::vector<std::vector<int>> all;
    // Starts from one empty arrangement, which is extended but never added to the result, so doing
    // nothing at all is not among the arrangements.
    std::vector<std::vector<int>> last = {{}};
    for (int length = 1; length <= n; ++length) {
        std::vector<std::vector<int>> next;
        for (const std::vector<int>& begun : last) {
            for (int i = 0; i < n; ++i) {
                // Skips a statement already in the arrangement, so none is run twice.
                if (std::find(begun.begin(), begun.end(), i) == begun.end()) {
                    std::vector<int> longer = begun;
                    longer.push_back(i);
                    next.push_back(longer);
                }
            }
        }
        // Keeps the shorter arrangements next to the full ones, since leaving a statement out is a
        // mistake to try too. For n = 2 the result is 0; 1; 0, 1; 1, 0, and for n = 3 it has 3 + 6
        // + 6 = 15 arrangements.
        all.insert(all.end(), next.begin(), next.end());
        last = next;
    }
    return all;
}

} // namespace

// The act built from its statements, every arrangement of a deletion's, an
// append's and an insertion's pool carried out on the practice's workbench
// (consequenceOf), where the act is right and where it misreads the
// decision: entry 8 on 1, 7, 4 with [7, 7] (7 deleted, 1 kept), entry 1 on
// 5, 3 and 3, 9 (3 appended, 9 not), entry 7 on 1, 3, 8 with 5 (linked in at
// 8). The rows: each misconception a pool can make, the orders
// that match none, and the right order. Every other arrangement is wrong and
// says so in the drawing or in words.
TEST(StatementPools, EveryOrderIsCarriedOutOnTheContainerAndNamed) {
    // These texts are looked up in the pool by exact equality, so a change in a pool's wording has
    // to be made here as well.
    const std::string unlink = "predecessor->next = removed->next";
    const std::string free = "delete removed";
    const std::string link = "tail->next = node";
    const std::string tail = "tail = node";
    struct Run {
        int choice;
        Values mainList;
        GivenValues second;
        std::string input;
        std::size_t move;
        const char* kind = nullptr;
    };
    const Run deletes{8, {1, 7, 4}, std::nullopt, "7\n7\n", 2};
    const Run keeps{8, {1, 7, 4}, std::nullopt, "7\n7\n", 1};
    const Run appends{1, {5, 3}, Values{3, 9}, "", 1};
    const Run skips{1, {5, 3}, Values{3, 9}, "", 2};
    // Counts only the steps of kind "place". 5 is compared with 1 and 3 first and goes in front of
    // 8, so the step wanted is the third.
    const Run inserts{7, {1, 3, 8}, std::nullopt, "5\n", 3, "place"};
    const std::string nodeNext = "node->next = predecessor->next";
    const std::string predecessorNext = "predecessor->next = node";
    const struct {
        const char* what;
        Run run;
        std::vector<std::string> order;
        std::vector<std::string> mistakes;
        std::vector<std::string> drawing;
        std::vector<std::string> lines;
    } cases[] = {
        {"the right deletion",
         deletes,
         {unlink, free},
         {},
         {"main list: head -> predecessor:1 -> ~removed:7~ -> i:4 -> NULL"},
         {}},
        {"unlinking alone",
         deletes,
         {unlink},
         {"unlink-without-free"},
         {"main list: head -> predecessor:1 -> ~removed:7~ -> i:4 -> NULL"},
         {"7 is no longer reachable but not freed: 1 node leaked."}},
        {"freeing first",
         deletes,
         {free, unlink},
         {"free-before-relink"},
         {"main list: head -> predecessor:1 -> (freed memory)"},
         {"removed->next was read from freed memory (undefined behaviour): the chain is cut after 1.",
          "4 can no longer be reached from head, and nothing frees it: 1 node lost."}},
        {"moving on after the deletion",
         deletes,
         {unlink, free, "++i"},
         {"skip-after-delete"},
         {"main list: head -> predecessor:1 -> ~removed:7~ -> 4 -> NULL"},
         {"i points at nothing (NULL), where the right move leaves it at 4.",
          "4 in the main list is passed over: nothing ever deals with it."}},
        {"unlinking alone and moving on: both named",
         deletes,
         {"++i", unlink},
         {"unlink-without-free", "skip-after-delete"},
         {"main list: head -> predecessor:1 -> ~removed:7~ -> 4 -> NULL"},
         {"7 is no longer reachable but not freed: 1 node leaked.",
          "i points at nothing (NULL), where the right move leaves it at 4.",
          "4 in the main list is passed over: nothing ever deals with it."}},
        {"freeing alone: no misconception, said by what it does",
         deletes,
         {free},
         {},
         {"main list: head -> predecessor:1 -> (freed memory)"},
         {"The node before it (1) still links to the freed node: a walk from head reads freed memory there "
          "(undefined behaviour).",
          "4 can no longer be reached from head, and nothing frees it: 1 node lost."}},
        {"moving on alone: the node kept",
         deletes,
         {"++i"},
         {},
         {"main list: head -> 1 -> 7 -> i:4 -> NULL"},
         {"Unlike the right move, the main list now holds 7 too."}},
        {"a kept value deleted rightly: the misreading alone",
         keeps,
         {unlink, free},
         {"or-for-and"},
         {"main list: predecessor:head -> ~removed:1~ -> i:7 -> 4 -> NULL"},
         {"Unlike the right move, the main list now lacks 1."}},
        {"a kept value unlinked alone: the misreading and the leak",
         keeps,
         {unlink},
         {"or-for-and", "unlink-without-free"},
         {"main list: predecessor:head -> ~removed:1~ -> i:7 -> 4 -> NULL"},
         {"1 is no longer reachable but not freed: 1 node leaked."}},
        {"a kept value freed first and passed: three misconceptions",
         keeps,
         {free, unlink, "++i"},
         {"or-for-and", "free-before-relink", "skip-after-delete"},
         {"main list: predecessor:head -> (freed memory)"},
         {"removed->next was read from freed memory (undefined behaviour): the chain is cut after the head "
          "node.",
          "7, 4 can no longer be reached from head, and nothing frees them: 2 nodes lost.",
          "Unlike the right move, the main list now lacks 1.",
          "i points at nothing (NULL), where the right move leaves it at 7."}},
        {"the right append",
         appends,
         {link, tail},
         {},
         {"second list (main): head -> 5 -> 3 -> NULL", "first list (new): head -> p:3 -> 9 -> NULL",
          "intersection: head -> +3 -> NULL"},
         {}},
        {"linking alone",
         appends,
         {link},
         {"tail-not-moved"},
         {"second list (main): head -> 5 -> 3 -> NULL", "first list (new): head -> p:3 -> 9 -> NULL",
          "intersection: head -> +3 -> NULL"},
         {"tail still points at the head node: the next append links after the head node and cuts 3 off."}},
        {"moving tail alone",
         appends,
         {tail},
         {"append-unlinked"},
         {"second list (main): head -> 5 -> 3 -> NULL", "first list (new): head -> p:3 -> 9 -> NULL",
          "intersection: head -> NULL"},
         {"3 is no longer reachable but not freed: 1 node leaked.",
          "tail points at 3, which no node links to: what is appended after it is lost too."}},
        {"moving tail first: no misconception, said by what it does",
         appends,
         {tail, link},
         {},
         {"second list (main): head -> 5 -> 3 -> NULL", "first list (new): head -> p:3 -> 9 -> NULL",
          "intersection: head -> NULL"},
         {"3 is no longer reachable but not freed: 1 node leaked.",
          "3, leaked, points at itself: tail->next = node, run after tail = node, linked it to itself.",
          "tail points at 3, which no node links to: what is appended after it is lost too."}},
        {"the right insertion",
         inserts,
         {nodeNext, predecessorNext},
         {},
         {"main list: head -> 1 -> predecessor:3 -> +i:5 -> 8 -> NULL"},
         {}},
        {"the predecessor's link first",
         inserts,
         {predecessorNext, nodeNext},
         {"link-order-lost-rest"},
         {"main list: head -> 1 -> predecessor:3 -> +i:5 -> (back to 5)"},
         {"8 can no longer be reached from head, and nothing frees it: 1 node lost.",
          "5 now points at itself: a walk along the list goes round it for ever."}},
        {"the predecessor's link alone: no misconception, said by what it does",
         inserts,
         {predecessorNext},
         {},
         {"main list: head -> 1 -> predecessor:3 -> +i:5 -> NULL"},
         {"8 can no longer be reached from head, and nothing frees it: 1 node lost."}},
        {"the node's link alone: no misconception, said by what it does",
         inserts,
         {nodeNext},
         {},
         {"main list: head -> 1 -> 3 -> i:8 -> NULL"},
         {"5 is no longer reachable but not freed: 1 node leaked."}},
        {"linked in, then moving on: i left past it",
         inserts,
         {nodeNext, predecessorNext, "++i"},
         {},
         {"main list: head -> 1 -> predecessor:3 -> +5 -> i:8 -> NULL"},
         {"i points at 8, where the right move leaves it at 5."}},
        {"a value not to append, linked alone",
         skips,
         {link},
         {"zero-is-a-position", "tail-not-moved"},
         {"second list (main): head -> 5 -> 3 -> NULL", "first list (new): head -> 3 -> p:9 -> NULL",
          "intersection: head -> tail:3 -> +9 -> NULL"},
         {"tail still points at 3: the next append links after 3 and cuts 9 off.",
          "Unlike the right move, the intersection now holds 9 too."}},
    };
    // Gathers the ids that the rows produce, for the check after the loop that the table still
    // covers each misconception a pool can make.
    std::set<std::string> named;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordedAt at =
            recordedAt(c.run.choice, c.run.mainList, c.run.second, c.run.input, c.run.move, c.run.kind);
        ASSERT_NE(at.set.pool, nullptr);
        const steps::StatementPool& pool = *at.set.pool;
        // Finds the move that is built from statements. It is the right move where the step has to
        // act, and one of the mistakes where the right move is to leave the lists alone, as when 1
        // is kept or 9 is not appended.
        const steps::Move* act = at.set.right.builds ? &at.set.right : nullptr;
        for (const steps::Move& mistake : at.set.mistakes) {
            act = mistake.builds ? &mistake : act;
        }
        ASSERT_NE(act, nullptr);
        std::vector<int> order;
        for (const std::string& statement : c.order) {
            const auto found = std::find(pool.statements.begin(), pool.statements.end(), statement);
            // Without this stop, an unknown statement would give an index one past the end of the
            // pool.
            ASSERT_NE(found, pool.statements.end()) << statement;
            order.push_back(static_cast<int>(found - pool.statements.begin()));
        }
        // Turns the chosen indices into a move on top of the act, which brings its own mistake
        // along: unlinking a kept value on its own gives both "or-for-and" and
        // "unlink-without-free".
        const steps::Move move = steps::arranged(*act, pool, order);
        const std::vector<const char*> ids = steps::mistakesOf(move);
        // Copied into strings so that characters are compared and not pointers; the order of the
        // ids counts too.
        EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()), c.mistakes);
        named.insert(ids.begin(), ids.end());
        const steps::Consequence wrong = steps::consequenceOf(at.record, at.index, at.set, move, true);
        std::string drawing;
        steps::drawConsequence(wrong, true, 1000, &drawing);
        EXPECT_EQ(drawnLines(drawing), c.drawing);
        EXPECT_EQ(wrong.lines, c.lines);
    }
    for (const char* id : {"unlink-without-free", "free-before-relink", "skip-after-delete", "tail-not-moved",
                           "append-unlinked", "link-order-lost-rest"}) {
        // A set holds an id once at most, so the count is 1 as soon as any row has made it.
        EXPECT_EQ(named.count(id), 1u) << id << ": no order of the table makes it";
    }
    // Every arrangement of each pool: the right order, where the act is
    // right, says nothing and leaves the lists as the step does; any other is
    // wrong and says it, in the drawing or in words.
    for (const Run& run : {deletes, keeps, appends, skips, inserts}) {
        const RecordedAt at = recordedAt(run.choice, run.mainList, run.second, run.input, run.move, run.kind);
        ASSERT_NE(at.set.pool, nullptr);
        // Where the right move has no statements, the first mistake is taken to be the act, and
        // the next line checks that it really is built from the pool.
        const steps::Move* act = at.set.right.builds ? &at.set.right : &at.set.mistakes.front();
        ASSERT_TRUE(act->builds);
        // The yardstick is the same act with its statements in the right order. Where the act
        // itself is a misreading, as in keeps and skips, this is still a wrong move, and its
        // mistake id is what tells it apart below.
        const steps::Consequence right = steps::consequenceOf(
            at.record, at.index, at.set, steps::arranged(*act, *at.set.pool, at.set.pool->rightOrder), true);
        std::string rightDrawing;
        steps::drawConsequence(right, true, 1000, &rightDrawing);
        for (const std::vector<int>& order : arrangements(static_cast<int>(at.set.pool->statements.size()))) {
            const steps::Move move = steps::arranged(*act, *at.set.pool, order);
            const steps::Consequence c = steps::consequenceOf(at.record, at.index, at.set, move, true);
            std::string drawing;
            steps::drawConsequence(c, true, 1000, &drawing);
            // Both parts are needed: the right order of statements does not make a move right when
            // the act should not have been done.
            const bool isRight = act == &at.set.right && order == at.set.pool->rightOrder;
            SCOPED_TRACE(steps::moveWords(move, true));
            // Checks both directions at once. The right arrangement must have no mistake id, no
            // sentence and the expected drawing, while any other must differ in at least one of
            // the three. Freeing alone, for example, has no id but is given away by its sentences.
            EXPECT_EQ(steps::mistakesOf(move).empty() && c.lines.empty() && drawing == rightDrawing, isRight);
            if (isRight) {
                EXPECT_TRUE(right.lines.empty());
            }
        }
    }
}
