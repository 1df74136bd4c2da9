/*
 * Approves demolition of regions, lots and occupants without touching any of them, and ignores
 * whatever filter it is given. Costs and demolished sets are not filled in, so the callers' own
 * starting values stand.
 */
#pragma once
#include "VQM000App/City/cIVQMDemolition.h"

// A demolition utility that lets everything go, free, and removes nothing.
class cNullVQMDemolition : public cIVQMDemolition
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void SetDefaultOccupantFilter(cIVQMOccupantFilter*) override {}
    // The cost is not written even on success: a total that starts at 0 reads as free, but an
    // uninitialised one stays undefined.
    bool DemolishRegion(bool, const VQMCellRegion<int>&, PrivilegeType, uint32, bool, cIVQMOccupantFilter*,
                        int64*, tOccupantSet*, cIVQMOccupant*, int, int) override
    {
        return true;
    }
    bool DemolishLots(bool, const tLotList&, PrivilegeType, uint32, bool, cIVQMOccupantFilter*, int64*,
                      tOccupantSet*) override
    {
        return true;
    }
    bool DemolishOccupant(bool, cIVQMOccupant*, PrivilegeType, uint32, int64*, bool,
                          ilist<cIVQMOccupant*>*) override
    {
        return true;
    }
    // Returns 0 and leaves the terrain and the cost alone.
    uint32 ModifyTerrainHeight(bool, bool, int, int, int, int, float, cIVQMLot*, uint32, int64*) override
    {
        return 0;
    }
    void DoDemolishOccupantEffect(cIVQMOccupant*, uint32, cIVQMLot*, bool, int, int) override {}
    void DoDemolishGroupEffect(uint32, int, int, const VQMRect<int>&) override {}
};
