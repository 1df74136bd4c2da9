#pragma once
#include "VQMSim/Lots/cIVQMLotDeveloper.h"

// Every operation of a lot developer past its set-up, its lot base textures
// its lot objects and foundations, its daily pass and its demolition, answering
// that nothing was done, over any base that declares
// them: the plain stand-in, or the component where a test needs it whole.
template <class tBase> class cNullLotDeveloperWork : public tBase
{
public:
    using tBase::tBase;

    bool StartConstruction(cIVQMLot*, cIVQMLotConfiguration*, uint32, bool) override { return false; }
    bool ConstructDefaultLot(cIVQMLot*, cIVQMLotConfiguration*, uint32, bool) override { return false; }
    void ChangeBuilding(cIVQMLot*, uint32) override {}

    float GetTerrainAltitudeByVertex(int, int, bool) const override { return 0.0f; }
    float GetLowestOrHighestAreaAltitude(const VQMRect<int>&, bool, bool) override { return 0.0f; }
    float GetLowestOrHighestAreaAltitude(const VQMRect<float>&, bool, bool) const override { return 0.0f; }
    float GetAverageAreaAltitude(const VQMRect<int>&, bool) const override { return 0.0f; }
    int LevelAreaInternalVertices(const VQMRect<int>&, float, bool, bool, cIVQMLot*) override { return 0; }
    void LevelBorderingVertices(const VQMRect<int>&, float, bool, cIVQMLot*) override {}
    bool AttemptAreaLevelling(const VQMRect<int>&, float, bool, bool, float, cIVQMLot*) override
    {
        return false;
    }
    void GetOccupantCellCoverage(cIVQMOccupant*, VQMRect<int>& cells) const override { cells = {}; }
    bool IsAreaDeveloped(const VQMRect<int>&) const override { return false; }
    bool IsLotDeveloped(cIVQMLot*) const override { return false; }
    bool IsAreaFlat(const VQMRect<int>&, bool) const override { return true; }
    bool IsLotFlat(cIVQMLot*, bool) const override { return true; }
    float GetAreaAltitudeRange(const VQMRect<int>&, bool) const override { return 0.0f; }
    float GetLotAltitudeRange(cIVQMLot*, bool) const override { return 0.0f; }
    float GetAreaSlope(const VQMRect<int>&, bool) override { return 0.0f; }
    float GetLotSlope(cIVQMLot*, bool) override { return 0.0f; }
    float GetOccupantSlope(cIVQMOccupant*, bool) const override { return 0.0f; }
    int64 GetLotDevelopmentCost(const VQMRect<int>&) const override { return 0; }

    cIVQMBuildingOccupant* GetFirstBuilding(cIVQMLot*) override { return nullptr; }
};
