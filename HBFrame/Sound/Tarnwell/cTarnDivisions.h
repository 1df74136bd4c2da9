#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cITarnCellPlayer;
class cJXRandom;

// The places around the listener where started cells sound: up to 3 x 3
// divisions, each with its position, chosen at random among the enabled
// ones, never the same twice in a row while another is enabled.
class cTarnDivisions
{
public:
    static constexpr uint32 kMaxIndex = 2;

    // Positions are spacing apart; the four beside the centre are enabled.
    explicit cTarnDivisions(int32 spacing);

    bool SetNumDivisionsX(uint32 n);
    bool SetNumDivisionsZ(uint32 n);
    bool SetDivisionEnabled(uint32 x, uint32 z, bool enabled);
    bool SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz);
    void SetHeadRelative(bool relative) { mHeadRelative = relative; }
    void SetMinMaxDistance(uint32 minimum, uint32 maximum);

    // Places the cell player in a division; false when none is enabled.
    bool Place(cITarnCellPlayer& player, cJXRandom& random);

private:
    struct tPosition
    {
        int32 x, y, z;
    };

    uint32 CountEnabled() const;
    bool IsEnabled(uint32 x, uint32 z) const
    {
        return x <= mDivisionsX && z <= mDivisionsZ && mEnabled[x][z];
    }

    uint32 mDivisionsX = kMaxIndex;
    uint32 mDivisionsZ = kMaxIndex;
    bool mHeadRelative = true;
    bool mEnabled[kMaxIndex + 1][kMaxIndex + 1] = {};
    tPosition mPositions[kMaxIndex + 1][kMaxIndex + 1] = {};
    uint32 mMinDistance = 100;
    uint32 mMaxDistance = 1000;
    uint32 mLastX = 0;
    uint32 mLastZ = 0;
};
