// Compiled, not linked, by the test Names.AMisspeltNameFailsToBuild: with
// MISSPELT unset it names a misconception, a choice, a list, a place and a
// step's arguments by their constants and builds; with MISSPELT=1 to 7 it
// names one of them by a bare string or a misspelt constant, and must not
// build.
#include "entries/entry_support.h"

void named(const steps::MoveScene& scene) {
#if MISSPELT == 1
    const steps::Move move{"swap-overwrites"};
#elif MISSPELT == 2
    (void)scene.taken("yes");
#elif MISSPELT == 3
    (void)scene.list("main");
#elif MISSPELT == 4
    const steps::Move move{steps::text::mistake::kSwapOverwrite};
#elif MISSPELT == 5
    (void)scene.about("value");
#elif MISSPELT == 6
    const steps::Args args = {{"position", 2}, {steps::place::kValue, 7}};
#elif MISSPELT == 7
    const steps::Args args = {{steps::place::kPositon, 2}, {steps::place::kValue, 7}};
#else
    const steps::Move move{steps::text::mistake::kSwapOverwrites};
    (void)scene.taken(entries::choice::kYes);
    (void)scene.list(entries::list_id::kMain);
    (void)scene.about(steps::place::kValue);
    const steps::Args args = {{steps::place::kPosition, 2}, {steps::place::kValue, 7}};
#endif
#if MISSPELT != 2 && MISSPELT != 3 && MISSPELT != 5 && MISSPELT != 6 && MISSPELT != 7
    (void)move;
#endif
#if MISSPELT == 0 || MISSPELT >= 6
    (void)args;
#endif
}
