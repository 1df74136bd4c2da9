#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class tSound;

// Visits the game sound manager's instances in the order they started.
class cIVQMAudioSoundEnumerator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEA4FC425;

    // False ends the walk.
    virtual bool EnumSound(tSound* sound) = 0;

protected:
    ~cIVQMAudioSoundEnumerator() override = default;
};
