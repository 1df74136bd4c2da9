#pragma once
#include "VQMSim/Lots/cIVQMLotDeveloper.h"

// A lot developer that levels nothing and places nothing.
class cNullVQMLotDeveloper : public cIVQMLotDeveloper
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    float GetLotSlope(cIVQMLot*, bool) override { return 0.0f; }
    bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*, cVQMLotConfigurationObject*,
                                              float*, int&) override
    {
        return false;
    }
    bool GetLotBaseTextureOccupant(cIVQMLot*, cIVQMLotBaseTextureOccupant*& occupant, bool) override
    {
        occupant = nullptr;
        return false;
    }
    cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot*) override { return nullptr; }
    bool GetForceEmptyLotBaseTextures() override { return false; }
    bool ConstructDefaultLot(cIVQMLot*, cIVQMLotConfiguration*, uint32, bool) override { return false; }
    void RemoveBuildingZotProp(cIVQMLot*) override {}
    void RemoveLotFromItsBusinessUnit(cIVQMLot*) override {}
    void SetEmptyLotBaseTexture(cIVQMLot*) override {}
    float GetAreaSlope(const VQMRect<int>&, bool) override { return 0.0f; }
    float GetLowestOrHighestAreaAltitude(const VQMRect<int>&, bool, bool) override { return 0.0f; }
    bool UpdateLotElements(cIVQMLot*, uint32) override { return true; }
    bool AttemptAreaLevelling(const VQMRect<int>&, float, bool, bool, float, cIVQMLot*) override
    {
        return false;
    }
    cIVQMFoundationOccupant* GetFoundationByPosition(int, float, float) override { return nullptr; }
    bool IsLotObjectFoundationRequired(cIVQMOccupant*) override { return false; }
    bool AddBuildingFoundation(cIVQMBuildingOccupant*, uint32) override { return false; }
    void StartDemolishLot(cIVQMLot*) override {}
    void EndDemolishLot(cIVQMLot*) override {}
    void ExplodeLot(cIVQMLot*, bool) override {}
    bool StartConstruction(cIVQMLot*, cIVQMLotConfiguration*, uint32, bool) override { return false; }
    void AbandonBuilding(cIVQMLot*, cIVQMLot::VacateReason) override {}
    void ReoccupyBuilding(cIVQMLot*, uint32) override {}
    bool NeedsAnchorBuilding(const VQMRect<int>&, cIVQMBuildingOccupant::PurposeType) const override
    {
        return false;
    }
};
