#pragma once
#include "VQMSim/cIVQMPropDeveloper.h"

// A prop developer that tracks nothing and shows signs and labels.
class cNullVQMPropDeveloper : public cIVQMPropDeveloper
{
public:
    bool AreSignsAndLabelsVisible() override { return true; }
};
