#pragma once
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMNetworks/cIVQMNetworkLotConfiguration.h"
#include "VQMSim/cVQMLotConfigurationObject.h"

#include <array>
#include <bitset>
#include <vector>

// A network lot configuration as its exemplar holds it. The network lot
// manager reads and writes the fields directly; a new configuration admits
// no zone and no wealth, so it fits no piece until bits are set.
class cVQMNetworkLotConfiguration : public cIVQMNetworkLotConfiguration
{
public:
    // Flip modes: any piece, flipped pieces only, unflipped pieces only.
    enum FlipMode : uint8
    {
        kFlipAny = 0,
        kFlipOnly = 1,
        kUnflippedOnly = 2,
    };

    cVQMNetworkLotConfiguration() = default;
    cVQMNetworkLotConfiguration(const cVQMNetworkLotConfiguration&) = delete;
    cVQMNetworkLotConfiguration& operator=(const cVQMNetworkLotConfiguration&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    const std::vector<cVQMLotConfigurationObject>& GetObjectArray() override { return mObjects; }
    uint32 GetID() override { return mID; }
    void GetName(cIHBString& name) override;
    uint32 GetNetworkPieceId() override { return mNetworkPieceId; }

    // Objects placed on the piece's cell, positions in metres within it.
    std::vector<cVQMLotConfigurationObject> mObjects;
    uint32 mID = 0;
    cJXString mName;
    uint32 mNetworkPieceId = 0;
    // Bit i of row j admits the cells with x mod n = i and z mod n = j, n
    // the pattern size (1 to 4).
    std::array<uint8, 4> mPattern = {0x0F, 0x0F, 0x0F, 0x0F};
    uint8 mPatternSize = 4;
    // Bit t admits zone type t, bit w wealth w.
    std::bitset<16> mZoneTypes;
    std::bitset<4> mWealthTypes;
    float mMinSlope = 0.0f;
    float mMaxSlope = 64.0f;
    // Bit r admits pieces of rotation r.
    uint8 mRotationMask = 0x0F;
    uint8 mFlipMode = kFlipAny;

private:
    ~cVQMNetworkLotConfiguration() override = default;

    uint32 mRefCount = 0;
};
