#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSnd;

// A numbered group of tracks that track code steers together.
class cICueControlGroup : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFB1C0050;

    // A track joins once.
    virtual bool AddTrack(int32 track) = 0;
    virtual cIHBSnd* AsIHBSnd() = 0;
};
