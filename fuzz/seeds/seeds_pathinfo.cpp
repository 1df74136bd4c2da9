// Seeds of the path-set target: the reader tests' resources of each version.
#include "VQMAutomata/tests/Paths/PathSetTexts.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_pathinfo
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    for (const auto& [name, text] : PathSetTexts::kEveryVersion)
        folder.Write(name, text);
}
} // namespace seeds_pathinfo

QM_FUZZ_SEEDS_ENTRY(pathinfo)
