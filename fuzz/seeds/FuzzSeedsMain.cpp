// quellmark4_fuzz_seeds TARGET FOLDER: writes into FOLDER the seeds of the
// fuzz target TARGET that are built from the game's own records, byte for
// byte the same on every run. quellmark4_fuzz_seeds --list names the targets
// it writes seeds for. scripts/fuzz.sh --write-seeds runs it.
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

struct FuzzSeedTarget
{
    const char* name;
    void (*write)(const cFuzzSeedFolder& folder);
};

// The seed writers' declarations and kFuzzSeedTargets.
#include "FuzzSeedTargets.inc"

namespace
{
const FuzzSeedTarget* FindSeedTarget(const char* name)
{
    for (const FuzzSeedTarget& target : kFuzzSeedTargets)
        if (std::strcmp(target.name, name) == 0)
            return &target;
    return nullptr;
}

int Usage()
{
    std::fprintf(stderr, "usage: quellmark4_fuzz_seeds TARGET FOLDER | --list\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0)
    {
        for (const FuzzSeedTarget& target : kFuzzSeedTargets)
            std::printf("%s\n", target.name);
        return 0;
    }
    if (argc != 3)
        return Usage();
    const FuzzSeedTarget* target = FindSeedTarget(argv[1]);
    if (!target)
    {
        std::fprintf(stderr, "no seeds for a fuzz target %s\n", argv[1]);
        return Usage();
    }
    target->write(cFuzzSeedFolder(argv[2]));
    // The worlds' own checks are reported outside any test.
    if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
    {
        std::fprintf(stderr, "the seeds of %s were not built as they should be\n", target->name);
        return 1;
    }
    return 0;
}
