/*
 * Answers lot queries by walking the whole list and comparing cell rectangles whose corners are
 * inclusive. Cells reduces a lot to its full rectangle or its origin cell, and Overlaps then
 * settles each query. Add takes the address of a lot, so the test must keep that lot alive for as
 * long as the manager may be asked about it.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

// The lots a test made, in the order it added them, found by their cells.
class cScriptedLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    void Add(cIVQMLot& lot) { mLots.Append(&lot); }

    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mLots.GetIterator(); }
    uint32 GetLotCount() override { return mLots.Count(); }
    cIVQMLot* GetLot(int x, int z, bool originOnly) override
    {
        // The point is tested as a rectangle of one cell. Where lots overlap, the one added first
        // is the answer.
        for (cIVQMLot* lot : mLots.Elements())
            if (Overlaps(Cells(*lot, originOnly), {x, z, x, z}))
                return lot;
        return nullptr;
    }
    uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool originOnly) override
    {
        // Starts from an empty list, unlike GetLotsSurroundingRect, which appends to what the
        // caller passes.
        out.clear();
        for (cIVQMLot* lot : mLots.Elements())
            if (Overlaps(Cells(*lot, originOnly), {x1, z1, x2, z2}))
                out.emplace_back(lot);
        return uint32(out.size());
    }
    uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& out, int sides) override
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        return GetLotsSurroundingRect(cells, out, sides);
    }
    // The strip of cells along each side of the mask.
    uint32 GetLotsSurroundingRect(const VQMRect<int>& rect, LotList& out, int sides) override
    {
        // Bit 0 of the mask picks the strip at z1 - 1, bit 1 at x2 + 1, bit 2 at z2 + 1 and bit 3
        // at x1 - 1. The strips end at the rectangle's corners, so a lot that touches it only
        // diagonally is not found.
        const VQMRect<int> strips[] = {{rect.x1, rect.z1 - 1, rect.x2, rect.z1 - 1},
                                       {rect.x2 + 1, rect.z1, rect.x2 + 1, rect.z2},
                                       {rect.x1, rect.z2 + 1, rect.x2, rect.z2 + 1},
                                       {rect.x1 - 1, rect.z1, rect.x1 - 1, rect.z2}};
        const size_t before = out.size();
        for (int side = 0; side < 4; ++side)
        {
            if (!(sides & (1 << side)))
                continue;
            for (cIVQMLot* lot : mLots.Elements())
            {
                const VQMRect<int> cells = Cells(*lot, false);
                // Entries from before the call are checked too, so several calls into one list
                // gather lots without repeats.
                const bool listed =
                    std::any_of(out.begin(), out.end(), [lot](cIVQMLot* in) { return in == lot; });
                // A lot that reaches into the rectangle is no neighbour, even if it also covers
                // part of a strip.
                if (!listed && Overlaps(cells, strips[side]) && !Overlaps(cells, rect))
                    out.emplace_back(lot);
            }
        }
        return uint32(out.size() - before);
    }

    cVQMSafeList<cIVQMLot*> mLots;

private:
    // The lot's cells, or its location cell alone.
    static VQMRect<int> Cells(const cIVQMLot& lot, bool originOnly)
    {
        VQMRect<int> cells;
        lot.GetBoundingRect(cells);
        if (originOnly)
        {
            // Asks GetLocation, so an origin query raises mLocationAsked on a cScriptedLot.
            lot.GetLocation(cells.x1, cells.z1);
            cells.x2 = cells.x1;
            cells.z2 = cells.z1;
        }
        return cells;
    }
    static bool Overlaps(const VQMRect<int>& a, const VQMRect<int>& b)
    {
        return a.x1 <= b.x2 && b.x1 <= a.x2 && a.z1 <= b.z2 && b.z1 <= a.z2;
    }
};
