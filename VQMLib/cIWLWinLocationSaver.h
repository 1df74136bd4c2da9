#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// Remembers where windows were placed.
class cIWLWinLocationSaver : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA6016B1;
};
