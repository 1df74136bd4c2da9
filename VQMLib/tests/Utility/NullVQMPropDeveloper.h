#pragma once
#include "VQMSim/Props/cIVQMPropDeveloper.h"

// A prop developer that tracks nothing and shows signs and labels.
class cNullVQMPropDeveloper : public cIVQMPropDeveloper
{
public:
    void ShowSignsAndLabels(bool) override {}
    void ToggleSignsAndLabels() override {}
    bool AreSignsAndLabelsVisible() const override { return true; }
    bool AddPropRequester(cIVQMPropRequester*) override { return false; }
    bool RemovePropRequester(cIVQMPropRequester*) override { return false; }
    void UpdateAllOptionalProps() override {}
};
