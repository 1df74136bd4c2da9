// Seeds of the path-set target: the reader tests' resources of each version.
#include "VQMAutomata/tests/PathSetTexts.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

void QMFuzzSeeds(const cFuzzSeedFolder& folder)
{
    for (const auto& [name, text] : PathSetTexts::kEveryVersion)
        folder.Write(name, text);
}
