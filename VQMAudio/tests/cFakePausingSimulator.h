#pragma once
#include "VQMLib/tests/Utility/FakeSimulator.h"

// A simulator that a test pauses and resumes by its flag.
class cFakePausingSimulator : public cFakeSimulator
{
public:
    bool mbPaused = false;

    bool IsPaused() override { return mbPaused; }
    bool IsAnyPaused() override { return mbPaused; }
};
