#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <list>
#include <vector>

// The city's tract developer: finds or makes a lot on a tract and starts a
// building there, or lets the buildings of a tract decline.
class cIVQMTractDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA818ED1B;

    using GrowthProfile = cIVQMBuildingDevelopmentSimulator::GrowthProfile;
    // How far an attempt got; a larger code got further.
    enum Outcome : uint32
    {
        kUnknownFailure = 0,
        kNothingToReoccupy = 1,
        kMonopolyPiece = 2,
        kNoLot = 3,
        kLotNotReady = 4,
        kNoLotConfiguration = 5,
        kWrongZone = 6,
        kWrongPurpose = 7,
        kWrongWealth = 8,
        kWrongStyle = 9,
        kTooSteep = 10,
        kNoBuildingBigEnough = 11,
        kStageTooSmall = 12,
        kAllBuildingsTooBig = 13,
        kStageTooBig = 14,
        kResidentHasDifferentPurpose = 15,
        kResidentHasDifferentWealth = 16,
        kNotBiggerThanExistingStage = 17,
        kHistorical = 18,
        kJustBuiltRecently = 19,
        kNotEnoughConstructionResources = 20,
        kPoorRoads = 21,
        kWrongLandValue = 22,
        kNoFireCoverage = 23,
        kNoPark = 24,
        kNoWater = 25,
        kNoPower = 26,
        kSuccess = 27,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The net capacity added to the tract; one outcome per build attempt.
    virtual int32 Grow(const GrowthProfile& profile, std::list<Outcome>& outcomes, bool& tractChangeable) = 0;
    // The capacity abandoned.
    virtual int32 Decline(const GrowthProfile& profile) = 0;
    // Brings the tract's population statistics up to date after its growth
    // developer set the tract's population.
    virtual void UpdatePopulation(const GrowthProfile& profile) = 0;

    // The building styles in force: one at a time, changing every few
    // years, or all at once. The current style is 0 without styles.
    virtual uint32 GetCurrentStyle() = 0;
    virtual const std::vector<uint32>& GetActiveStyles() = 0;
    // Keeps the current style current where the new list holds it.
    virtual void SetActiveStyles(const std::vector<uint32>& styles) = 0;
    virtual bool IsUsingAllStylesAtOnce() = 0;
    virtual void UseAllStylesAtOnce(bool all) = 0;
    virtual int32 GetYearsBetweenStyleChanges() = 0;
    virtual void SetYearsBetweenStyleChanges(int32 years) = 0;
};
