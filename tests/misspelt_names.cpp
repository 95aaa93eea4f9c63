// Compiled, not linked, by the test Names.AMisspeltNameFailsToBuild: with
// MISSPELT unset it names a misconception, a choice, a list and a place by
// their constants and builds; with MISSPELT=1 to 5 it names one of them by a
// bare string or a misspelt constant, and must not build.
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
#else
    const steps::Move move{steps::text::mistake::kSwapOverwrites};
    (void)scene.taken(entries::choice::kYes);
    (void)scene.list(entries::list_id::kMain);
    (void)scene.about(steps::place::kValue);
#endif
#if MISSPELT != 2 && MISSPELT != 3 && MISSPELT != 5
    (void)move;
#endif
}
