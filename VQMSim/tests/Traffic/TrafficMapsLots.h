/*
 * Owns a test's lots and finds them by cell, while a second list of pointers to the same objects
 * serves the iterator.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/tests/Traffic/TrafficMapsLot.h"

#include <list>

// Lots by the cells they cover, with the safe list the cycle walks.
class cTrafficMapsLots : public cUncounted<cNullVQMLotManager>
{
public:
    cTrafficMapsLot& Add(const VQMRect<int>& cells, int zone = 1, bool roadAccess = true)
    {
        // std::list leaves its elements in place as it grows, so the returned reference and the
        // pointer in mList stay valid.
        cTrafficMapsLot& lot = mLots.emplace_back(cells, zone, roadAccess);
        mList.Append(&lot);
        return lot;
    }
    cIVQMLot* GetLot(int x, int z, bool originOnly) override
    {
        for (cTrafficMapsLot& lot : mLots)
        {
            const VQMRect<int>& c = lot.mCells;
            // Both corners are inclusive: {3, 3, 4, 4} covers four cells. Where lots overlap, the
            // first added wins.
            const bool covers = x >= c.x1 && x <= c.x2 && z >= c.z1 && z <= c.z2;
            if (covers && (!originOnly || (x == c.x1 && z == c.z1)))
                return &lot;
        }
        return nullptr;
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }

    std::list<cTrafficMapsLot> mLots;
    cVQMSafeList<cIVQMLot*> mList;
};
