#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's tutorial.
class cIVQMTutorialSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA3836F6;
};
