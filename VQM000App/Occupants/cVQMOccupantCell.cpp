#include "VQM000App/Occupants/cVQMOccupantCell.h"

#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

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

cVQMOccupantCell::cVQMOccupantCell()
    : mReach{{-kInfinity, -kInfinity, -kInfinity}, {kInfinity, kInfinity, kInfinity}}
{
}

void cVQMOccupantCell::Push(uintptr_t tagged, const Box& bounds)
{
    mTagged.push_back(tagged);
    mBounds.push_back(bounds);
    Reach(bounds);
}

void cVQMOccupantCell::Set(size_t i, uintptr_t tagged, const Box& bounds)
{
    mTagged[i] = tagged;
    mBounds[i] = bounds;
    RecomputeReach();
}

void cVQMOccupantCell::Erase(size_t i)
{
    mTagged.erase(mTagged.begin() + long(i));
    mBounds.erase(mBounds.begin() + long(i));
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

void cVQMOccupantCell::RecomputeReach()
{
    mReach = cVQMOccupantCell().mReach;
    for (const Box& bounds : mBounds)
        Reach(bounds);
}
