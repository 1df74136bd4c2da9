/*
 * Refuses to ignite, burn or put out an occupant, and reports a fire count of 0 for the city and
 * for any rectangle. Init, Update and Shutdown succeed in any order, as there is no state to
 * prepare.
 */
#pragma once
#include "VQMDisasters/cIVQMDisasterInstanceFire.h"

// A fire instance with nothing burning that lights nothing.
class cNullVQMDisasterInstanceFire : public cIVQMDisasterInstanceFire
{
public:
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Shutdown() override { return true; }
    bool Ignite(cIVQMOccupant*, bool, uint32, bool) override { return false; }
    bool IgniteCell(uint32, uint32, bool, bool, uint32) override { return false; }
    // Succeeds although no cell burns, whereas Extinguish for an occupant returns false.
    bool ExtinguishCell(uint32, uint32, int32) override { return true; }
    bool QuickBurnCell(uint32, uint32) override { return false; }
    bool IgniteCellRadius(uint32, uint32, uint32, uint32) override { return false; }
    bool Extinguish(cIVQMOccupant*) override { return false; }
    bool BurnDown(cIVQMOccupant*) override { return false; }
    // The given cause is dropped, so GetCause still returns kCauseNone.
    uint32 SetCause(uint32) override { return kCauseNone; }
    uint32 GetCause() override { return kCauseNone; }
    uint32 GetFireCountInCellRect(VQMRect<int32>&) override { return 0; }
    uint32 GetFireCount() override { return 0; }
};
