#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"

#include <array>

class cIVQMGrowthDeveloper;
class cVQMResponseCurve;

// What a developer thinks of a cell's surroundings, factor by factor: each
// rating is 0, 1 or 2 with a priority, 1 meaning "nothing to say". Built
// from the developer's thresholds and response curves and the city's grid
// values at the cell, so the rules read apart from the city.
class cVQMQuerySubjectiveRatings
{
public:
    enum Factor : int
    {
        kPollution = 0,
        kGarbage = 1,
        kSchool = 2,
        kHospital = 3,
        kCrime = 4,
        kTraffic = 5,
        kTripLength = 6,
        kFactorCount = 7,
    };

    // The developer's side: a curve per desirability term (null when
    // missing) and the thresholds of each factor.
    struct Opinion
    {
        std::array<const cVQMResponseCurve*, cVQMGrowthDeveloper::kCurveCount> curves{};
        std::array<int, kFactorCount> low{};
        std::array<int, kFactorCount> high{};
    };

    // The city's side: the grid values at the cell.
    struct Readings
    {
        std::array<float, 4> pollution{};
        float schoolGrade = 0.0f;
        float hospitalGrade = 0.0f;
        float crime = 0.0f;
        float tripLength = 0.0f;
        float commercialTraffic = 0.0f;
    };

    // Curves only a growth developer of this library's own class has; any
    // other gives thresholds without curves.
    static Opinion OpinionOf(cIVQMGrowthDeveloper* developer);
    // From the open city's simulators; a missing one reads 0.
    static Readings ReadingsAt(int x, int z);

    cVQMQuerySubjectiveRatings(const Opinion& opinion, const Readings& readings);

    int32 GetSubjectivePollution(int32& priority) const;
    int32 GetSubjectiveGarbage(int32& priority) const;
    int32 GetSubjectiveSchoolGrade(int32& priority) const;
    int32 GetSubjectiveHospitalGrade(int32& priority) const;
    int32 GetSubjectiveCrimeLevel(int32& priority) const;
    // Leaves the priority alone when it rates 1.
    int32 GetSubjectiveTrafficLevel(int32& priority) const;
    int32 GetSubjectiveTripLength(int32& priority) const;

private:
    using Curve = cVQMGrowthDeveloper::Curve;

    // Below low, between, at or above high; a factor where more is better
    // rates 0 below and 2 above, the others the other way round.
    int32 Rate(Factor factor, int32 v, bool moreIsBetter, int32& priority) const;
    // Rating 1, priority 0 without the curve.
    int32 RateThroughCurve(Factor factor, Curve curve, float value, bool moreIsBetter, int32& priority) const;

    Opinion mOpinion;
    Readings mReadings;
};
