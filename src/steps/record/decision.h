// The decisions an algorithm takes, as data: a kind of decision is stated
// once, by the entry that takes it (its id, the question that asks it, the
// words of its choices), and each step at which the algorithm decides records
// what it decided about, the choices it had and the one it took. The quiz
// asks from these records alone; the trace writes them. Practice mode finds
// the moves of a decision through its kind (moves.h).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "steps/record/names.h"
#include "steps/record/source_line.h"
#include "steps/record/text.h"

namespace steps {

// One choice of a kind of decision: its id, the words that offer it and the
// words that say why it is taken (the work behind it: the values compared,
// the code's condition), whose places are filled from what the decision is
// about, by name.
struct ChoiceWords {
    ChoiceId id;
    const Text* words;
    const Text* why = nullptr;
};

struct MoveSet;
class MoveScene;

// The moves at a step that takes a decision of a kind: the right one and the
// mistakes possible there (moves.h).
using MovesOf = MoveSet (*)(const MoveScene& scene);

// A kind of decision, as an entry states it.
struct DecisionKind {
    const char* id;       // stable, for the trace: "member", "keep", "take"...
    const Text* question; // its places named as the decision's `about`
    // The fixed choices; none: the choices are values. A list the row holds,
    // as the other lists of the tables: a kind is a constant, built before
    // main on no heap.
    std::initializer_list<ChoiceWords> choices;
    const Text* valueWords = nullptr; // for value choices: their words, the value the one place
    const Text* valueWhy = nullptr;   // for value choices: why the one taken is
    bool preliminary = false;         // a decision of the preparation (a sort), not of the algorithm itself
    MovesOf moves = nullptr;          // its moves in practice mode; none: practice asks nothing about it
};

// A decision taken at a step.
struct Decision {
    const DecisionKind* kind = nullptr; // null: the step decides nothing
    Args about;                         // what it is about, by name
    std::vector<std::string> choices;   // the ids of the choices it had, at least two
    std::string taken;                  // the one it took
    bool ring = false;                  // value choices that stand in a circle, in its order
    int list = -1;                      // the watched list it is about, drawn whole with its question
    bool decisive = false;  // the decision the run turns on (the insertion point, the pair found...)
    bool ofSeveral = false; // about the first of several moves the step makes (a long list's pass)
    const SourceLine* decidedAt = nullptr; // the line whose test decides it, marked at a move; null: none
    // Of a decision about one of several moves of its step: the step's
    // changes made before that move (the lists it is taken on stand after
    // them) and the changes the move itself makes; -1: the step is the move.
    int changesBefore = -1;
    int changesOwn = 0;
    const Text* madeAfterWords = nullptr; // says so after the question, its places filled from `about`
};

// A decision between the kind's fixed choices.
Decision decided(const DecisionKind& kind, Args about, ChoiceId taken);

// A decision between values (people of a circle, counts): the values offered,
// the one taken among them.
Decision decidedAmong(const DecisionKind& kind, Args about, const std::vector<long long>& values,
                      long long taken, bool ring);

// The words of a choice of a decision in a language, filled in.
std::string choiceWords(const Decision& decision, const std::string& choice, bool english);

// The question of a decision in a language, filled in.
std::string questionOf(const Decision& decision, bool english);

// Words filled in by name beside what a decision is about: the name of its
// list, the values it looked at...
using Words = std::vector<std::pair<std::string, std::string>>;

// Why the choice taken is right, in a language, its places filled from what
// the decision is about and the words given; empty when the kind says none.
std::string whyOf(const Decision& decision, const Words& words, bool english);

// The same decision about other things: marked decisive, about a list, or
// about the first of the several moves its step makes.
Decision decisive(Decision decision);
Decision aboutList(Decision decision, int list);
Decision firstOfSeveral(Decision decision);
Decision decidedOn(Decision decision, const SourceLine& line);
// The same decision about the move its step makes after the step's first
// `before` changes, itself making the `own` changes that follow them; the
// words say so after its question.
Decision madeAfter(Decision decision, int before, int own, const Text& words);

// The question of a decision, and where it is asked inside its step, what
// was done before it there.
std::string questionWithin(const Decision& decision, bool english);

} // namespace steps
