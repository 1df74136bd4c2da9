#include "VQM000App/Occupants/cVQMOccupantCell.h"

#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// What the reach of no entry is.
constexpr cVQMOccupantCell::Box kEverywhere{{-kInfinity, -kInfinity, -kInfinity},
                                            {kInfinity, kInfinity, kInfinity}};

// The larger of the two, a NaN in either giving NaN, so that a cell holding
// an entry with NaN never passes as overlapped whole.
float Larger(float reach, float value)
{
    return value > reach || value != value ? value : reach;
}

float Smaller(float reach, float value)
{
    return value < reach || value != value ? value : reach;
}
} // namespace

cVQMOccupantCell::cVQMOccupantCell() : mReach(kEverywhere) {}

void cVQMOccupantCell::Push(uintptr_t tagged, const Box& bounds)
{
    mTagged.push_back(tagged);
    mBounds.push_back(bounds);
    Reach(bounds);
}

// Most moves leave every side of the reach that the old box set where it
// was, or draw it in: joining the new box then gives what the entries
// would give afresh.
void cVQMOccupantCell::Set(size_t i, uintptr_t tagged, const Box& bounds)
{
    const bool loosens = LoosensReach(mBounds[i], bounds);
    mTagged[i] = tagged;
    mBounds[i] = bounds;
    if (loosens)
        RecomputeReach();
    else
        Reach(bounds);
}

void cVQMOccupantCell::Erase(size_t i)
{
    const bool loosens = LoosensReach(mBounds[i], kEverywhere);
    mTagged.erase(mTagged.begin() + long(i));
    mBounds.erase(mBounds.begin() + long(i));
    if (loosens)
        RecomputeReach();
}

void cVQMOccupantCell::Clear()
{
    *this = cVQMOccupantCell();
}

// Joined without branches, like the per-entry test it stands for.
bool cVQMOccupantCell::AllStrictlyOverlap(const Box& box) const
{
    bool all = true;
    for (int axis = 0; axis < 3; ++axis)
        all &= (mReach.min[axis] < box.max[axis]) & (box.min[axis] < mReach.max[axis]);
    return all;
}

void cVQMOccupantCell::Reach(const Box& bounds)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        mReach.min[axis] = Larger(mReach.min[axis], bounds.min[axis]);
        mReach.max[axis] = Smaller(mReach.max[axis], bounds.max[axis]);
    }
}

// Whether the reach may need the other entries once old gives way to
// bounds: on a side that old lies on (or where NaN stands), bounds lies
// further out. A side that old lies strictly inside was set by another
// entry.
bool cVQMOccupantCell::LoosensReach(const Box& old, const Box& bounds) const
{
    bool keeps = true;
    for (int axis = 0; axis < 3; ++axis)
    {
        keeps &= (old.min[axis] < mReach.min[axis]) | (bounds.min[axis] >= old.min[axis]);
        keeps &= (mReach.max[axis] < old.max[axis]) | (bounds.max[axis] <= old.max[axis]);
    }
    return !keeps;
}

void cVQMOccupantCell::RecomputeReach()
{
    mReach = kEverywhere;
    for (const Box& bounds : mBounds)
        Reach(bounds);
}
