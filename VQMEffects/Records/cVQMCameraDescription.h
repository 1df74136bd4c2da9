#pragma once
#include "VQMEffects/Records/cVQMStoredDescriptionT.h"

// A move of the city view to the effect: its zoom, rotation and whether the
// view follows the effect.
class cVQMCameraDescription : public cVQMStoredDescriptionT<cVQMCameraDescription, kVQMComponentCamera>
{
public:
    enum : uint32
    {
        kSetZoom = 0x1,
        kSetRotation = 0x2,
        // Jump the view target to the effect on start.
        kTarget = 0x4,
        // Follow the effect from the start.
        kSlave = 0x8,
    };

    uint32 mFlags = 0;
    // 0, the farthest, to 4.
    uint8 mZoom = 0;
    // 0 to 3.
    uint8 mRotation = 0;
    // Metres: a click whose pick ray passes this close makes the view follow.
    float mAttachRadius = 0.0f;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U16Ignored();
        stream.U32(self.mFlags);
        stream.U8(self.mZoom);
        stream.U8(self.mRotation);
        stream.F32(self.mAttachRadius);
    }
    cIVQMComponentEffect* Instantiate() override;
};
