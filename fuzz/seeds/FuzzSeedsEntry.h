#pragma once
#include "fuzz/seeds/cFuzzSeedFolder.h"

// A seed writer keeps everything in a namespace named after its fuzz target,
// seeds_NAME, with its WriteSeeds there, and ends with
// QM_FUZZ_SEEDS_ENTRY(NAME): QMFuzzSeeds_NAME, which the seed program finds
// by name. The writers are compiled in batches of files.
#define QM_FUZZ_SEEDS_ENTRY(name)                                                                            \
    void QMFuzzSeeds_##name(const cFuzzSeedFolder& folder)                                                   \
    {                                                                                                        \
        seeds_##name::WriteSeeds(folder);                                                                    \
    }
