#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceCellFilter.h"
#include "VQMAudio/Ambience/tVQMAmbienceFilter.h"

// An ambience filter on sampled city cells, answering its test function.
// Layers share one instance and offer it the same cell one after another, so
// the last answer is kept for the last cell asked about.
class cVQMAmbienceCellTestFilter : public tVQMAmbienceFilter<cIVQMAmbienceCellFilter>
{
public:
    using Test = bool (*)(int x, int z);

    explicit cVQMAmbienceCellTestFilter(Test test) : mTest(test) {}

    bool IsTrueCell(int x, int z) override;

private:
    ~cVQMAmbienceCellTestFilter() override = default;

    Test mTest;
    int mLastX = -1;
    int mLastZ = -1;
    bool mbLastAnswer = false;
};
