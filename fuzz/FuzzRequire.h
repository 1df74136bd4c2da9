#pragma once
#include <cstdlib>

// A broken invariant is a finding: abort, so libFuzzer keeps the input and the
// corpus replay fails.
inline void FuzzRequire(bool condition)
{
    if (!condition)
        std::abort();
}
