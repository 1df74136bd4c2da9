/*
 * Lays neutral answers over the remaining calls of a lot developer, so that a test can use the
 * base without those operations taking effect. Calls that report success mostly answer false,
 * lookups answer null, and the rest do nothing. The constructors of tBase are inherited, so the
 * layer is built with the same arguments as the class beneath it, and override makes a changed
 * signature there a compile error.
 */
#pragma once
#include "VQMSim/Lots/cIVQMLotDeveloper.h"

// Every operation of a lot developer past its set-up, its lot base textures
// and its construction and ground, answering that nothing was done, over any
// base that declares them: the plain stand-in, or the component where a test
// needs it whole.
template <class tBase> class cNullLotDeveloperWork : public tBase
{
public:
    using tBase::tBase;

    void AbandonBuilding(cIVQMLot*, cIVQMLot::VacateReason) override {}
    void ReoccupyBuilding(cIVQMLot*, uint32) override {}
    void RemoveBuildingZotProp(cIVQMLot*) override {}
    void StartDemolishLot(cIVQMLot*) override {}
    void EndDemolishLot(cIVQMLot*) override {}
    void ExplodeLot(cIVQMLot*, bool) override {}

    void RemoveLotFromItsBusinessUnit(cIVQMLot*) override {}
    void UpdateTravelDesignates(cIVQMBusinessUnit*&) override {}
    void UpdateTravelPopulations(cIVQMBusinessUnit*) override {}
    bool NeedsAnchorBuilding(const VQMRect<int>&, cIVQMBuildingOccupant::PurposeType) const override
    {
        return false;
    }

    // Answers true, unlike its neighbours, so a caller that checks the result carries on as if the
    // elements were up to date.
    bool UpdateLotElements(cIVQMLot*, uint32) override { return true; }
    // Position and orientation are left as they were, so a caller may read them only after a true
    // answer. A test that needs real positions overrides this, as a lot finds its configuration
    // objects through it.
    bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*, cVQMLotConfigurationObject*,
                                              float*, int&) override
    {
        return false;
    }
    bool GetPositionForBuilding(cIVQMLot*, float*, int&) override { return false; }

    // Whichever way a foundation is looked up, by occupant, cell, position or lot, there is none,
    // which agrees with the add and remove calls below answering false.
    cIVQMFoundationOccupant* GetFoundationByOccupant(cIVQMOccupant*) override { return nullptr; }
    cIVQMFoundationOccupant* GetFoundationByStandardCityCell(int, int, int) override { return nullptr; }
    cIVQMFoundationOccupant* GetFoundationByPosition(int, float, float) override { return nullptr; }
    cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot*) override { return nullptr; }
    bool RemoveFoundation(int, float, float) override { return false; }
    bool RemoveLotFoundation(int, int) override { return false; }
    bool AddLotFoundation(cIVQMLot*, uint32, bool, bool, bool) override { return false; }
    bool AddLotFoundation(cIVQMLot*, cIVQMLotConfiguration*, bool, bool, bool) override { return false; }
    bool IsLotObjectFoundationRequired(const float*, const float*) override { return false; }
    bool IsLotObjectFoundationRequired(cIVQMOccupant*) override { return false; }
    bool AddBuildingFoundation(cIVQMBuildingOccupant*, uint32) override { return false; }
    bool AddBuildingFoundation(cIVQMBuildingOccupant*, cIVQMLotConfiguration*) override { return false; }
    bool RemoveBuildingFoundation(cIVQMOccupant*) override { return false; }
    void UpdateLotFoundation(cIVQMLot*) override {}
    void UpdateLotRetainingWalls(cIVQMLot*) override {}

    cIVQMOccupant* CreateLotProp(cIVQMLot*, uint32, uint32) override { return nullptr; }
    bool GetLotConfigurationObjectOccupant(cIVQMLot*, uint32, cIVQMOccupant*& occupant) override
    {
        // Cleared even though the call fails, so a pointer left from earlier use is not taken for
        // a result.
        occupant = nullptr;
        return false;
    }
};
