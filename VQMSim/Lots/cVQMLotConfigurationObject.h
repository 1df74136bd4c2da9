#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// One object placed on a lot template: what stands where, in metres from the
// lot's origin corner, in the template's own orientation.
struct cVQMLotConfigurationObject
{
    enum Kind : uint8
    {
        kBuilding = 0,
        kProp = 1,
        kLotTexture = 2,
        kFoundation = 3,
        kFlora = 4,
        // Cells of the lot that must lie on water, or on land.
        kWaterConstraint = 5,
        kLandConstraint = 6,
        kNetworkNode = 7,
    };

    // Bits 4 and 5 of the flags hold the object's detail level.
    static constexpr uint8 kDetailLevelMask = 0x30;

    // An object of the kind standing at (x, z) on a square footprint.
    static cVQMLotConfigurationObject Square(uint8 kind, float x, float z, float halfSide, uint32 id)
    {
        cVQMLotConfigurationObject object;
        object.mKind = kind;
        object.mPosition[0] = x;
        object.mPosition[2] = z;
        object.mMin[0] = x - halfSide;
        object.mMin[1] = z - halfSide;
        object.mMax[0] = x + halfSide;
        object.mMax[1] = z + halfSide;
        object.mIDs = {id};
        return object;
    }

    uint8 mKind = kBuilding;
    uint8 mFlags = 0;
    // Quarter turns 0 to 3.
    uint8 mOrientation = 0;
    // Non-zero: mirrored (lot textures use it).
    uint8 mMirrored = 0;
    // y is the height above the lot, kept only for props.
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    // The footprint's far corner (x, z).
    float mMax[2] = {0.0f, 0.0f};
    // The footprint's near corner (x, z).
    float mMin[2] = {0.0f, 0.0f};
    // Kind-specific: the foundation object keeps its foundation ID here.
    uint32 mFirstValue = 0;
    // Unique to the object within the game data.
    uint32 mObjectInstance = 0;
    // Family or type IDs of what stands there (building, prop or flora
    // families or types, texture IDs, ...).
    std::vector<uint32> mIDs;

    // Where a network object keeps its settings in mIDs.
    static constexpr size_t kNetworkTypeSlot = 0;
    static constexpr size_t kMinimalEdgesSlot = 1;
    static constexpr size_t kMaximalEdgesSlot = 2;
    static constexpr size_t kPathSlot = 3;
};
