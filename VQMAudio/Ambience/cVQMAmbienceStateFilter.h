#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceHandleFilter.h"
#include "VQMAudio/Ambience/tVQMAmbienceFilter.h"

// An ambience filter on the game's state, answering its test function. The
// state changes between calls, so nothing is cached.
class cVQMAmbienceStateFilter : public tVQMAmbienceFilter<cIVQMAmbienceHandleFilter>
{
public:
    using Test = bool (*)();

    explicit cVQMAmbienceStateFilter(Test test) : mTest(test) {}

    bool IsTrue() override { return mTest(); }

private:
    ~cVQMAmbienceStateFilter() override = default;

    Test mTest;
};
