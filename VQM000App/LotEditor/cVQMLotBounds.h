#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMLotConfiguration;
struct cVQMLotConfigurationObject;

// The lot's extent in metres, x from 0 to 16 x width and z from 0 to
// 16 x depth, and how objects are tested against it and held inside it.
class cVQMLotBounds
{
public:
    // How far inside the edges an object is pushed.
    static constexpr float kMargin = 0.05f;

    // Sizes count at least one cell.
    cVQMLotBounds(uint32 width, uint32 depth);
    explicit cVQMLotBounds(const cIVQMLotConfiguration& configuration);

    // With wholeFootprint, the footprint lies inside; without, it reaches
    // the lot at all.
    bool Contains(const cVQMLotConfigurationObject& object, bool wholeFootprint) const;
    bool IsWhollyOutside(const cVQMLotConfigurationObject& object) const;
    // With wholeFootprint the footprint, otherwise the position alone, moves
    // inside the margin, the footprint moving with the position.
    void MoveInside(cVQMLotConfigurationObject& object, bool wholeFootprint) const;
    // Takes away the buildings, props and flora wholly outside and the fence
    // segments ending beyond the lot; the number taken away.
    uint32 RemoveOutside(cIVQMLotConfiguration& configuration) const;

    float MetresWide() const { return mMetresWide; }
    float MetresDeep() const { return mMetresDeep; }

private:
    float mMetresWide;
    float mMetresDeep;
};
