/*
 * Finds and creates no lots: pointers are null and searches report false.
 */
#pragma once
#include "VQMSim/cIVQMLotManager.h"

// A lot manager without lots, for stand-ins that answer its interface.
class cNullVQMLotManager : public cIVQMLotManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLot* GetLot(int, int, bool) override { return nullptr; }
    cIVQMLot* CreateLot(int, int, int, int, int) override { return nullptr; }
    // The output rectangle is left untouched here and in GetVerticesAtEdgeOfLot, so a caller sees
    // whatever it put there beforehand.
    bool GetNeighborCellsAtEdgeOfLot(const VQMRect<int>&, int, VQMRect<int>&) const override { return false; }
    void GetVerticesAtEdgeOfLot(const VQMRect<int>&, int, VQMRect<int>&) const override {}
    bool GetLotsSurroundingLot(cIVQMLot*, std::list<cJXAutoRefCount<cIVQMLot>>&, int) override
    {
        return false;
    }
};
