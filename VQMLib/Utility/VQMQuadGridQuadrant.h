#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class VQMGridElement;

// One square of a VQMQuadGrid: the elements that touch it, in no particular
// order, and flags the grid's owner sets and clears.
class VQMQuadGridQuadrant
{
public:
    const std::vector<VQMGridElement*>& Elements() const { return mElements; }
    bool IsEmpty() const { return mElements.empty(); }

    uint16 GetFlags() const { return mFlags; }
    bool HasFlags(uint16 flags) const { return (mFlags & flags) != 0; }
    void AddFlags(uint16 flags) { mFlags = uint16(mFlags | flags); }
    void ClearFlags(uint16 flags) { mFlags = uint16(mFlags & ~flags); }

private:
    // Only the grid lists and unlists, keeping its element count true.
    friend class VQMQuadGrid;

    // Lists the element, holding a reference on it.
    void Add(VQMGridElement* element);
    // Unlists the element and drops the quadrant's reference, which may
    // destroy it; false when it was not listed here.
    bool Remove(VQMGridElement* element);
    void RemoveAll();

    std::vector<VQMGridElement*> mElements;
    uint16 mFlags = 0;
};
