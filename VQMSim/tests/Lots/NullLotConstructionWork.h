#pragma once
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"

// A lot developer's construction and ground operations, answering that
// nothing was built or levelled on flat ground at sea level, for stand-ins
// that do not build.
template <class tBase> class cNullLotConstructionWork : public tBase
{
public:
    using tBase::tBase;

    bool StartConstruction(cIVQMLot*, cIVQMLotConfiguration*, uint32, bool) override { return false; }
    bool ConstructDefaultLot(cIVQMLot*, cIVQMLotConfiguration*, uint32, bool) override { return false; }
    void ChangeBuilding(cIVQMLot*, uint32) override {}
    // No lot has a building here, so callers have to cope with null.
    cIVQMBuildingOccupant* GetFirstBuilding(cIVQMLot*) override { return nullptr; }

    float GetTerrainAltitudeByVertex(int, int, bool) const override { return 0.0f; }
    float GetLowestOrHighestAreaAltitude(const VQMRect<int>&, bool, bool) override { return 0.0f; }
    // The overload for float areas is const while the one for int areas is not; each has to match
    // its own declaration.
    float GetLowestOrHighestAreaAltitude(const VQMRect<float>&, bool, bool) const override { return 0.0f; }
    float GetAverageAreaAltitude(const VQMRect<int>&, bool) const override { return 0.0f; }
    int LevelAreaInternalVertices(const VQMRect<int>&, float, bool, bool, cIVQMLot*) override { return 0; }
    void LevelBorderingVertices(const VQMRect<int>&, float, bool, cIVQMLot*) override {}
    bool AttemptAreaLevelling(const VQMRect<int>&, float, bool, bool, float, cIVQMLot*) override
    {
        return false;
    }
    // Writes a value-initialised rectangle, so the caller never reads what was in cells before.
    void GetOccupantCellCoverage(cIVQMOccupant*, VQMRect<int>& cells) const override { cells = {}; }
    bool IsAreaDeveloped(const VQMRect<int>&) const override { return false; }
    bool IsLotDeveloped(cIVQMLot*) const override { return false; }
    // The flatness tests answer true where the other yes-or-no calls answer false, so code that
    // levels uneven ground finds nothing to do.
    bool IsAreaFlat(const VQMRect<int>&, bool) const override { return true; }
    bool IsLotFlat(cIVQMLot*, bool) const override { return true; }
    float GetAreaAltitudeRange(const VQMRect<int>&, bool) const override { return 0.0f; }
    float GetLotAltitudeRange(cIVQMLot*, bool) const override { return 0.0f; }
    float GetAreaSlope(const VQMRect<int>&, bool) override { return 0.0f; }
    float GetLotSlope(cIVQMLot*, bool) override { return 0.0f; }
    float GetOccupantSlope(cIVQMOccupant*, bool) const override { return 0.0f; }
    int64 GetLotDevelopmentCost(const VQMRect<int>&) const override { return 0; }
};
