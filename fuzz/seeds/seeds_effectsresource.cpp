// Seeds of the packed effects resource target: an empty resource in both
// versions read, and one with something in every table.
#include "VQMEffects/tests/EffectsResourceSamples.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

namespace seeds_effectsresource
{
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    const cJXAutoRefCount<cVQMEffectsResource> empty(new cVQMEffectsResource);
    nRecordStreams::tBytes bytes = nEffectsResourceSamples::Bytes(*empty);
    folder.Write("empty", bytes);
    // Version 3 has no dynamic section, which follows the camera
    // descriptions: 2 + 4 x 6 + 6 x 4 bytes in.
    bytes[0] = 3;
    bytes.erase(bytes.begin() + 50, bytes.begin() + 56);
    folder.Write("empty-version3", bytes);
    folder.Write("filled", nEffectsResourceSamples::Bytes(*nEffectsResourceSamples::Filled()));
}
} // namespace seeds_effectsresource

QM_FUZZ_SEEDS_ENTRY(effectsresource)
