#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceOccupantFilter.h"
#include "VQMAudio/Ambience/tVQMAmbienceFilter.h"

// An ambience filter on sampled occupants, answering its test function.
// Layers share one instance and offer it the same occupant one after
// another, so the last answer is kept for the last occupant asked about.
class cVQMAmbienceOccupantTestFilter : public tVQMAmbienceFilter<cIVQMAmbienceOccupantFilter>
{
public:
    using Test = bool (*)(cIVQMOccupant* occupant);

    explicit cVQMAmbienceOccupantTestFilter(Test test) : mTest(test) {}

    bool IsTrueOccupant(cIVQMOccupant* occupant) override;

private:
    ~cVQMAmbienceOccupantTestFilter() override = default;

    Test mTest;
    // Only compared, never used: no reference is held.
    cIVQMOccupant* mpLastOccupant = nullptr;
    bool mbLastAnswer = false;
};
