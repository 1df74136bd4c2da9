#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMRect.h"

// Something listed in the quadrants of a VQMQuadGrid. Every quadrant that
// lists it holds one reference, its creator another; the last release
// destroys it through the virtual destructor, so owners derive from it.
class VQMGridElement
{
public:
    // Set by VQMQuadGrid::GetAllElements while it collects; every other bit
    // belongs to the owner.
    static constexpr uint16 kGridMark = 0x4000;

    VQMGridElement() = default;
    virtual ~VQMGridElement() = default;
    VQMGridElement(const VQMGridElement&) = delete;
    VQMGridElement& operator=(const VQMGridElement&) = delete;

    void AddRef() { ++mRefCount; }
    // The count left; the element is gone when it is 0.
    uint32 Release();
    uint32 RefCount() const { return mRefCount; }

    uint16 GetFlags() const { return mFlags; }
    void SetFlags(uint16 flags) { mFlags = flags; }
    bool HasFlags(uint16 flags) const { return (mFlags & flags) != 0; }
    void AddFlags(uint16 flags) { mFlags = uint16(mFlags | flags); }
    void ClearFlags(uint16 flags) { mFlags = uint16(mFlags & ~flags); }

    // First and last quadrant in x and z, inclusive; may lie off the grid.
    const VQMRect<int>& GetGridRect() const { return mGridRect; }
    void SetGridRect(const VQMRect<int>& rect) { mGridRect = rect; }

private:
    // 32 bits: a large element is listed in tens of thousands of quadrants,
    // one reference each.
    uint32 mRefCount = 1;
    uint16 mFlags = 0;
    VQMRect<int> mGridRect;
};
