#pragma once
#include "VQMEffects/Records/cVQMStoredDescriptionT.h"

#include <type_traits>

// What an effect does to the city cells under it: demolishes, burns,
// spills, extinguishes, dezones, posts a message, raises an effect map or
// pauses the simulation.
class cVQMScrubberDescription : public cVQMStoredDescriptionT<cVQMScrubberDescription, kVQMComponentScrubber>
{
public:
    enum : uint32
    {
        kNoNetworks = 0x01,
        kNoFlora = 0x02,
        kDezone = 0x04,
        kSingle = 0x08,
        kPauseSim = 0x10,
        kPauseSimHidden = 0x20,
        kPauseClock = 0x40,
    };
    // The high parts of mDemolishFlags; the low byte names the demolition
    // effects' family.
    static constexpr uint32 kDemolishRubble = 0x1300;
    static constexpr uint32 kDemolishBurntRubble = 0x300;

    uint32 mFlags = 0;
    // No meaning; carried through the stored form.
    uint32 mReserved = 0;
    // Cells; 0 demolishes nothing.
    int32 mDemolishRadius = 0;
    uint32 mDemolishFlags = 1;
    // Metres; above 0, occupants this small (or this large) are spared.
    float mMinDemolishSize = 0.0f;
    float mMaxDemolishSize = 0.0f;
    int32 mBurnRadius = 0;
    int32 mToxic = 0;
    uint32 mExtinguishAmount = 0;
    uint32 mMessageType = 0;
    uint32 mMessageData = 0;
    // Effect map 1 to 8 to raise; 0 none.
    uint32 mMapIndex = 0;
    float mMapValue = 16.0f;
    // Half-sizes in cells along the effect's local x and z.
    float mMapSize[2] = {0.0f, 0.0f};
    float mMapFalloff = 0.0f;
    // Seconds; above 0 the effect stops itself after running this long.
    float mPauseDuration = 0.0f;

    // The stored form written; form 0 has no toxic spill or extinguish
    // amount.
    static constexpr uint16 kVersion = 1;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        uint16 version = kVersion;
        stream.U16(version);
        stream.U32(self.mFlags);
        stream.U32(self.mReserved);
        stream.U32(self.mDemolishRadius);
        stream.U32(self.mDemolishFlags);
        stream.F32(self.mMinDemolishSize);
        stream.F32(self.mMaxDemolishSize);
        stream.U32(self.mBurnRadius);
        stream.U32(self.mMessageType);
        stream.U32(self.mMessageData);
        stream.U32(self.mMapIndex);
        stream.F32(self.mMapValue);
        stream.F32(self.mMapSize[0]);
        stream.F32(self.mMapSize[1]);
        stream.F32(self.mMapFalloff);
        stream.F32(self.mPauseDuration);
        if (version == 0)
        {
            if constexpr (!std::is_const_v<tSelf>)
            {
                self.mToxic = 0;
                self.mExtinguishAmount = 0;
            }
            return;
        }
        stream.U32(self.mToxic);
        stream.U32(self.mExtinguishAmount);
    }

    cIVQMComponentEffect* Instantiate() override;
};
