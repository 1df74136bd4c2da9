/*
 * Keeps lot props in memory: adding one creates a fake occupant and stores it with its position,
 * and the other calls search or shrink that store. mAdded is a log that only grows, while mProps
 * holds what stands now, so a removed prop is still found in the log.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>
#include <vector>

// Lot props as plain occupants with properties, found on a lot by where they
// stand on its 16 m cells; it keeps what was added and in which turn.
class cRecordingLotProps : public cUncounted<cNullVQMPropManager>
{
public:
    static constexpr float kCellMetres = 16.0f;

    struct Added
    {
        uint32 mType;
        float mPosition[3];
        int mOrientation;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    cIVQMOccupant* AddLotProp(uint32 type, const float* position, int orientation) override
    {
        mAdded.push_back({type, {position[0], position[1], position[2]}, orientation});
        cIVQMOccupant* prop = new cFakePropOccupant();
        // The entry's smart pointer keeps the occupant. No AddRef is made for the pointer returned
        // below, unlike those GetLotProps hands out.
        mProps.push_back({cJXAutoRefCount<cIVQMOccupant>(prop), {position[0], position[1], position[2]}});
        return prop;
    }
    bool GetLotProps(ilist<cIVQMOccupant*>& list, cIVQMLot* lot) override
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        for (const Standing& prop : mProps)
        {
            // The cast drops the fraction: 40 m / 16 = 2.5 falls on cell 2.
            const int x = int(prop.mPosition[0] / kCellMetres);
            const int z = int(prop.mPosition[2] / kCellMetres);
            // Both bounds are inclusive: x1 = 2 and x2 = 3 take in props from 32 m up to, but not
            // including, 64 m.
            if (x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2)
            {
                // Each pointer in the list carries its own reference, which the caller has to
                // release.
                prop.mpProp->AddRef();
                list.push_back(prop.mpProp);
            }
        }
        return true;
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        // Props are matched by address, so one that was already removed gives false.
        const auto found = std::find_if(mProps.begin(), mProps.end(),
                                        [occupant](const Standing& prop) { return prop.mpProp == occupant; });
        if (found == mProps.end())
            return false;
        mProps.erase(found);
        return true;
    }

    std::vector<Added> mAdded;
    // The props standing, where they were put.
    struct Standing
    {
        cJXAutoRefCount<cIVQMOccupant> mpProp;
        float mPosition[3];
    };
    std::vector<Standing> mProps;
};
