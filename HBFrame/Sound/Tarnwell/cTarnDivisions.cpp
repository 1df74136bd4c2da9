/*
 * Chooses where each started cell sounds, on a grid of three by three divisions around the origin.
 * The setters only store which divisions count and where they lie; Place draws one, hands its
 * position, the distances and the head-relative flag to the cell player, and remembers the
 * division for the next draw.
 */
#include "HBFrame/Sound/Tarnwell/cTarnDivisions.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellPlayer.h"

namespace
{
constexpr uint32 kShare = 1000;
}

cTarnDivisions::cTarnDivisions(int32 spacing)
{
    // With spacing 100, division 0, 0 lies at -100, 0, 100, division 1, 1 at the origin and
    // division 2, 1 at 100, 0, 0.
    for (uint32 x = 0; x <= kMaxIndex; ++x)
        for (uint32 z = 0; z <= kMaxIndex; ++z)
            mPositions[x][z] = {spacing * (int32(x) - 1), 0, spacing * (1 - int32(z))};
    mEnabled[0][1] = mEnabled[1][0] = mEnabled[1][2] = mEnabled[2][1] = true;
}

bool cTarnDivisions::SetNumDivisionsX(uint32 n)
{
    // The highest index in use, not a count: 0 still leaves one column.
    if (n > kMaxIndex)
        return false;
    mDivisionsX = n;
    return true;
}

bool cTarnDivisions::SetNumDivisionsZ(uint32 n)
{
    if (n > kMaxIndex)
        return false;
    mDivisionsZ = n;
    return true;
}

bool cTarnDivisions::SetDivisionEnabled(uint32 x, uint32 z, bool enabled)
{
    if (x > kMaxIndex || z > kMaxIndex)
        return false;
    mEnabled[x][z] = enabled;
    return true;
}

bool cTarnDivisions::SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz)
{
    if (x > kMaxIndex || z > kMaxIndex)
        return false;
    mPositions[x][z] = {px, py, pz};
    return true;
}

void cTarnDivisions::SetMinMaxDistance(uint32 minimum, uint32 maximum)
{
    mMinDistance = minimum;
    mMaxDistance = maximum;
}

uint32 cTarnDivisions::CountEnabled() const
{
    uint32 count = 0;
    for (uint32 x = 0; x <= kMaxIndex; ++x)
        for (uint32 z = 0; z <= kMaxIndex; ++z)
            count += IsEnabled(x, z);
    return count;
}

bool cTarnDivisions::Place(cITarnCellPlayer& player, cJXRandom& random)
{
    const uint32 count = CountEnabled();
    if (count == 0)
        return false;
    // With four enabled, the last one among them, a draw below 3000 takes one of the other three
    // and a draw from 3000 on keeps the last.
    uint32 draw = random.RandomUint32Uniform(count * kShare);
    // The last division is left out of the walk, so it comes again only
    // when the draw falls past all the others.
    bool chosen = false;
    for (uint32 x = 0; x <= kMaxIndex && !chosen; ++x)
    {
        for (uint32 z = 0; z <= kMaxIndex && !chosen; ++z)
        {
            if (!IsEnabled(x, z) || (x == mLastX && z == mLastZ))
                continue;
            if (draw < kShare)
            {
                mLastX = x;
                mLastZ = z;
                chosen = true;
            }
            else
                draw -= kShare;
        }
    }
    // When the walk chose nothing, mLastX and mLastZ still name the last division.
    const tPosition& position = mPositions[mLastX][mLastZ];
    player.SetHeadRelative(mHeadRelative);
    player.SetMinMaxDistance(mMinDistance, mMaxDistance);
    player.Set3DPosition(position.x, position.y, position.z);
    return true;
}
