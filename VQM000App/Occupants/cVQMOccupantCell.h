#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The entries of one cell of the occupant grid, oldest first: for each, an
// occupant's tagged address and a copy of the box it was filed by. The
// addresses and the boxes lie in arrays of their own, so that a walk which
// need not test the boxes reads the addresses alone. The cell keeps the
// box every entry's box reaches into, the largest minimum and the smallest
// maximum of each axis: a query box that strictly overlaps it strictly
// overlaps every entry's box.
class cVQMOccupantCell
{
public:
    // x, y, z in metres.
    struct Box
    {
        float min[3];
        float max[3];
    };

    cVQMOccupantCell();

    size_t size() const { return mTagged.size(); }
    bool empty() const { return mTagged.empty(); }
    uintptr_t Tagged(size_t i) const { return mTagged[i]; }
    const Box& Bounds(size_t i) const { return mBounds[i]; }
    const uintptr_t* TaggedData() const { return mTagged.data(); }
    const Box* BoundsData() const { return mBounds.data(); }

    void Push(uintptr_t tagged, const Box& bounds);
    void Set(size_t i, uintptr_t tagged, const Box& bounds);
    void Erase(size_t i);
    // Takes out the entries whose tagged address pred accepts.
    template <class tPred> void EraseIf(tPred pred);
    // Every entry takes the box boundsOf gives for its tagged address.
    template <class tBoundsOf> void Rebound(tBoundsOf boundsOf);
    // Gives its memory back.
    void Clear();

    // Whether box strictly overlaps every entry's box on all three axes; a
    // box or an entry with NaN on an axis never does.
    bool AllStrictlyOverlap(const Box& box) const;

private:
    void Reach(const Box& bounds);
    bool LoosensReach(const Box& old, const Box& bounds) const;
    void RecomputeReach();

    std::vector<uintptr_t> mTagged;
    std::vector<Box> mBounds;
    Box mReach;
};

template <class tPred> void cVQMOccupantCell::EraseIf(tPred pred)
{
    size_t kept = 0;
    for (size_t i = 0; i < mTagged.size(); ++i)
        if (!pred(mTagged[i]))
        {
            mTagged[kept] = mTagged[i];
            mBounds[kept] = mBounds[i];
            ++kept;
        }
    mTagged.resize(kept);
    mBounds.resize(kept);
    RecomputeReach();
}

template <class tBoundsOf> void cVQMOccupantCell::Rebound(tBoundsOf boundsOf)
{
    for (size_t i = 0; i < mTagged.size(); ++i)
        mBounds[i] = boundsOf(mTagged[i]);
    RecomputeReach();
}
