#pragma once
#include <cstdint>

// Walks the cells of a rectangular region in a square spiral around a centre,
// ring by ring, so that cells come in order of their Chebyshev distance from
// the centre. Stretches of a ring that lie outside the region are jumped over,
// so a walk clipped at the map edge costs in proportion to the region's area.
// A cheap value type: callers keep it on the stack or reset a member in place.
class SpiralIterator
{
public:
    // An unbounded walk around (cx, cz).
    SpiralIterator(int cx, int cz);
    // A walk around (cx, cz) over the inclusive region (minX, minZ)-(maxX, maxZ).
    SpiralIterator(int cx, int cz, int minX, int minZ, int maxX, int maxZ);

    void Reset(int cx, int cz);
    void Reset(int cx, int cz, int minX, int minZ, int maxX, int maxZ);

    // The next cell of the walk; false once the whole region has been visited,
    // and for ever after.
    bool GetNext(int& x, int& z);

    // Narrows the region for the rest of the walk, which goes on as if it had
    // been walking the smaller region all along. The region never grows, and
    // it keeps the cell last returned, so the walk stays on its ring.
    void Narrow(int minX, int minZ, int maxX, int maxZ);

    // The ring of the cell the last successful GetNext returned: its
    // Chebyshev distance from the centre.
    int32_t GetRing() const { return mRing; }

private:
    enum : uint8_t
    {
        kStateNotStarted = 0,
        kStateRunning = 1,
        kStateFinished = 2
    };
    enum : uint8_t
    {
        kSideMaxX = 1,
        kSideMinX = 2,
        kSideMaxZ = 4,
        kSideMinZ = 8,
        kAllSides = 15
    };

    bool DoXZEnd();
    bool LegEndedInside() const;
    void TurnFromXLeg(bool clampIntoRegion);
    void TurnFromZLeg(bool clampIntoRegion);
    void StepAlongLeg();

    int32_t mX, mZ;
    int32_t mLegEndX;
    int32_t mLegEndZ;
    int32_t mMinX, mMinZ;
    int32_t mMaxX, mMaxZ;
    uint8_t mTurnSense; // always 1: the walk only ever turns one way
    int32_t mStep;      // signed length of the current leg
    uint8_t mState;
    bool mMovingInX;
    uint8_t mSidesPassed;
    int32_t mRing;
};
