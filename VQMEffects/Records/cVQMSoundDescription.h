#pragma once
#include "VQMEffects/Records/cVQMStoredDescriptionT.h"

// A game sound played at the effect's position.
class cVQMSoundDescription : public cVQMStoredDescriptionT<cVQMSoundDescription, kVQMComponentSound>
{
public:
    // No bit is defined; carried through the stored form.
    uint32 mFlags = 0;
    uint32 mSoundID = 0;
    // Seconds between position updates; 0 sends none.
    float mUpdateInterval = 0.5f;
    // Seconds after which the sound stops itself; 0 plays until stopped.
    float mLength = 0.0f;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U16Ignored();
        stream.U32(self.mFlags);
        stream.U32(self.mSoundID);
        stream.F32(self.mUpdateInterval);
        stream.F32(self.mLength);
    }
    cIVQMComponentEffect* Instantiate() override;
};
