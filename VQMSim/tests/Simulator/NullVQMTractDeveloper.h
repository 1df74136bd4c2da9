/*
 * Growth and decline return zero, and style settings are dropped, so the getters go on giving
 * their fixed answers after a setter has run.
 */
#pragma once
#include "VQMSim/Growth/cIVQMTractDeveloper.h"

// A tract developer that builds and abandons nothing.
class cNullVQMTractDeveloper : public cIVQMTractDeveloper
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Neither the outcome list nor the flag is written; the caller must initialise the flag.
    int32 Grow(const GrowthProfile&, std::list<Outcome>&, bool&) override { return 0; }
    int32 Decline(const GrowthProfile&) override { return 0; }
    void UpdatePopulation(const GrowthProfile&) override {}
    uint32 GetCurrentStyle() override { return 0; }
    const std::vector<uint32>& GetActiveStyles() override { return mStyles; }
    void SetActiveStyles(const std::vector<uint32>&) override {}
    bool IsUsingAllStylesAtOnce() override { return false; }
    void UseAllStylesAtOnce(bool) override {}
    int32 GetYearsBetweenStyleChanges() override { return 0; }
    void SetYearsBetweenStyleChanges(int32) override {}

private:
    // Backs the reference GetActiveStyles returns and stays empty, since SetActiveStyles ignores
    // its list.
    std::vector<uint32> mStyles;
};
