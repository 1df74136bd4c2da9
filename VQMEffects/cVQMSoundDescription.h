#pragma once
#include "VQMEffects/cVQMComponentDescriptionT.h"

// A game sound played at the effect's position.
class cVQMSoundDescription : public cVQMComponentDescriptionT<kVQMComponentSound>
{
public:
    // No bit is defined; carried through the stored form.
    uint32 mFlags = 0;
    uint32 mSoundID = 0;
    // Seconds between position updates; 0 sends none.
    float mUpdateInterval = 0.5f;
    // Seconds after which the sound stops itself; 0 plays until stopped.
    float mLength = 0.0f;
};
