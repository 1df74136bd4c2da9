/*
 * Plays a lot manager for a city with no lots: lookups give null, counts are zero and creation
 * fails. The altitude queries share one helper that answers zero height and reports that the
 * height came from no lot. No state is kept, so calls may come in any order.
 */
#pragma once
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cfloat>

// A lot manager without lots, for stand-ins that answer its interface.
class cNullVQMLotManager : public cIVQMLotManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLot* GetLot(int, int, bool) override { return nullptr; }
    cIVQMLot* GetLot(const cQ3DVector3&) override { return nullptr; }
    // Empties the list as well as returning 0, unlike the three GetLotsSurrounding calls below,
    // which leave the list as it came.
    uint32 GetLotsInCellRect(LotList& out, int, int, int, int, bool) override
    {
        out.clear();
        return 0;
    }
    uint32 GetLotsSurroundingLot(const cIVQMLot*, LotList&, int) override { return 0; }
    uint32 GetLotsSurroundingLot(int, int, LotList&, int) override { return 0; }
    uint32 GetLotsSurroundingRect(const VQMRect<int>&, LotList&, int) override { return 0; }
    // The output rectangle is not written, and with no return value the caller gets no sign of
    // that; it should set the rectangle beforehand.
    void GetVerticesAtEdgeOfLot(const VQMRect<int>&, int, VQMRect<int>&) const override {}
    bool GetNeighborCellsAtEdgeOfLot(const VQMRect<int>&, int, VQMRect<int>&) const override { return false; }
    cIVQMLot* GetRandomLot() override { return nullptr; }
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return nullptr; }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return nullptr; }
    uint32 GetLotCount() override { return 0; }
    float GetLotSavvyTerrainVertexAltitude(int, int, cIVQMLot*, bool* fromLot) const override
    {
        return NotFromLot(fromLot);
    }
    float GetLotSavvyTerrainAltitude(float, float, bool* fromLot) const override
    {
        return NotFromLot(fromLot);
    }
    float GetLotSavvyCellAltitude(int, int, bool* fromLot) const override { return NotFromLot(fromLot); }
    int CanCreateLot(int, int, int, int, bool, bool, cIVQMLotConfiguration*) override { return 0; }
    int CanCreatePloppedLot(VQMRect<int>, int, cIVQMLotConfiguration*) override { return 0; }
    // Clears the output too, so a stale lot pointer cannot pass for a new lot.
    bool CreateLotIfPossible(int, int, int, int, int, cIVQMLot*& out, bool, bool,
                             cIVQMLotConfiguration*) override
    {
        out = nullptr;
        return false;
    }
    bool CreateLot(int, int, int, int, int, cIVQMLot*& out) override
    {
        out = nullptr;
        return false;
    }
    void DeleteLot(cIVQMLot*) override {}
    void DeleteLots(int, int, int, int) override {}
    // Both limits are the largest finite float, positive for down as well as up, so an ordinary
    // height change stays within either one.
    void GetLotVertexAltitudeAdjustmentRange(int, int, float& down, float& up) override
    {
        down = up = FLT_MAX;
    }
    cIVQMSimGrid<unsigned short>* GetMaximumCapacityGrid() const override { return nullptr; }

private:
    // The flag is optional: a null pointer is skipped, otherwise false is written so that the
    // caller's old value does not remain.
    static float NotFromLot(bool* fromLot)
    {
        if (fromLot)
            *fromLot = false;
        return 0.0f;
    }
};
