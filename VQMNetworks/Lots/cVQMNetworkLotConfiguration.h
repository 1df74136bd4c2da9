#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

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

    // The exemplar's own properties; the format, name, exemplar type, zone
    // and wealth lists and the objects are numbered as in lot templates
    // (cVQMLotConfiguration).
    static constexpr uint32 kPropertyNetworkPieceId = 0xC9A5A1BE;
    static constexpr uint32 kPropertyID = 0x00000021;
    static constexpr uint32 kPropertyPatternSize = 0xCA81B8D4;
    static constexpr uint32 kPropertyMinSlope = 0xAA120972;
    static constexpr uint32 kPropertyMaxSlope = 0xAA120973;
    static constexpr uint32 kPropertyPattern = 0x49D55951;
    static constexpr uint32 kPropertyRotationMask = 0xEC3BD470;
    static constexpr uint32 kPropertyFlipMode = 0xCC3E4755;
    // Pattern periods that index the four rows.
    static constexpr uint8 kMaxPatternSize = 4;

    cVQMNetworkLotConfiguration() = default;
    cVQMNetworkLotConfiguration(const cVQMNetworkLotConfiguration&) = delete;
    cVQMNetworkLotConfiguration& operator=(const cVQMNetworkLotConfiguration&) = delete;

    // Counts by hand: it answers only the base interface, not its own.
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
