#pragma once
#include "HBFrame/Jaxell/Memory/cJXCellMap.h"
#include "VQMLib/Utility/VQMRect.h"

template <class T> class VQMCellRegion;

// A set of cells: inclusive bounds and one bit per cell within them.
template <> class VQMCellRegion<int>
{
public:
    enum NeighborType
    {
        kFourNeighbors = 0,  // edge-adjacent
        kEightNeighbors = 1, // edge- and corner-adjacent
    };

    // An empty region whose bounds are the single cell (0, 0).
    VQMCellRegion();
    // The bounds, with no member yet.
    explicit VQMCellRegion(const VQMRect<int>& bounds);

    const VQMRect<int>& Bounds() const { return mBounds; }
    bool IsCellIncluded(int x, int z) const;

    // Every member's neighbours join; the bounds grow by one cell each side.
    void Inflate(NeighborType type);
    // Grows the bounds to hold the rectangle first, keeping the members.
    void SetRectInclusion(const VQMRect<int>& rect, bool include);

private:
    // Moves the members into a map of the new bounds.
    void Rebound(const VQMRect<int>& bounds);

    VQMRect<int> mBounds;
    cJXCellMap<bool> mCellMap;
};
