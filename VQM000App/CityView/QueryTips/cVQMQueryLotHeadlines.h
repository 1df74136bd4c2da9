#pragma once
#include "VQM000App/CityView/QueryTips/cVQMQuerySubjectiveRatings.h"

#include <functional>

class cIVQMBuildingDevelopmentSimulator;
class cIVQMGrowthDeveloper;
class cIVQMLot;
class cIVQMZoneManager;
class cVQMQueryHeadlines;

// The headlines of a lot: what its most suitable developer finds wrong or
// right with it and its surroundings, each with a priority.
class cVQMQueryLotHeadlines
{
public:
    // What the headlines read of the city. The two functions default to
    // the open city's developer curves and grids.
    struct Sources
    {
        cIVQMBuildingDevelopmentSimulator* development = nullptr;
        cIVQMZoneManager* zones = nullptr;
        std::function<cVQMQuerySubjectiveRatings::Opinion(cIVQMGrowthDeveloper*)> opinionOf =
            cVQMQuerySubjectiveRatings::OpinionOf;
        std::function<cVQMQuerySubjectiveRatings::Readings(int, int)> readingsAt =
            cVQMQuerySubjectiveRatings::ReadingsAt;
    };

    // The open city's.
    static Sources CitySources();

    explicit cVQMQueryLotHeadlines(const Sources& sources);

    // The developer of the lot's building; for an empty lot the candidate
    // of its zone that finds the lot's centre most desirable, demand
    // breaking ties and the earlier kept on a full tie. Null when none.
    cIVQMGrowthDeveloper* FindBestDeveloper(cIVQMLot* lot) const;
    // The building profile's wealth, else the lot's occupant wealth.
    uint32 GetBuildingWealth(cIVQMLot* lot) const;
    // Nothing when no developer is found.
    void GetLotHeadlines(cIVQMLot* lot, cVQMQueryHeadlines& headlines) const;

    // The cell of the lot's centre.
    static void CenterCell(cIVQMLot* lot, int& x, int& z);

private:
    int32 ZoneTypeAt(int x, int z) const;
    cIVQMGrowthDeveloper* BestCandidate(int32 zoneType, int x, int z) const;
    void AddRatingHeadlines(cIVQMLot* lot, cIVQMGrowthDeveloper* developer, int x, int z,
                            cVQMQueryHeadlines& headlines) const;
    void AddLotStateHeadlines(cIVQMLot* lot, cVQMQueryHeadlines& headlines) const;

    Sources mSources;
};
