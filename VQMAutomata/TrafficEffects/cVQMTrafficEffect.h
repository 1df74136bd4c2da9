#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"

// One square of cells where the traffic population holds back: an accident
// at its occupant, or the ground around the vehicle the player drives. The
// inner square keeps new automata out; the outer one thins them.
class cVQMTrafficEffect
{
public:
    // The remaining time of an effect that lasts until it is stopped.
    static constexpr uint32 kNoEnd = 0xFFFFFFFF;

    // Moves the centre and the two squares with it: the inner one spans
    // radius - 1 cells around the centre (at least the centre), the outer one
    // radius cells.
    void SetCentre(int32 x, int32 z);
    void SetRadius(uint32 radius) { mRadius = radius; }

    bool IsInInner(int32 x, int32 z) const { return Contains(mInner, x, z); }
    bool IsInOuter(int32 x, int32 z) const { return Contains(mOuter, x, z); }

    int32 mX = 0;
    int32 mZ = 0;
    uint32 mRadius = 0;
    VQMRect<int32> mInner;
    VQMRect<int32> mOuter;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    bool mbControllers = false;
    uint32 mRemaining = 0;

private:
    static bool Contains(const VQMRect<int32>& rect, int32 x, int32 z)
    {
        return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
    }
};
