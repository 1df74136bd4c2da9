/*
 * Gives the object, prop and foundation part of a lot developer fixed answers, as a template layer
 * over whatever base it receives. It inherits the base's constructors, so layers of this shape can
 * be stacked without forwarding code. Nothing here reads its arguments or keeps state, so the
 * calls may come in any order and answer alike each time.
 */
#pragma once
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"

// A lot developer's lot objects and foundations, answering that nothing was
// placed or found, for stand-ins that lay out no lots.
template <class tBase> class cNullLotObjectWork : public tBase
{
public:
    using tBase::tBase;

    // The one method here that answers true: a caller testing the result goes on as if the update
    // were done.
    bool UpdateLotElements(cIVQMLot*, uint32) override { return true; }
    bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*, cVQMLotConfigurationObject*,
                                              float*, int&) override
    {
        // The position array and the int reference keep what the caller had in them, so they mean
        // nothing after this false.
        return false;
    }
    bool GetPositionForBuilding(cIVQMLot*, float*, int&) override { return false; }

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
        // Cleared even though the answer is false, so a caller that looks only at the pointer
        // finds null and not an old value.
        occupant = nullptr;
        return false;
    }
};
