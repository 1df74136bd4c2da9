#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Reads sound definitions for the creators that are given one.
class cIHBSndDefParser : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x7B8C0324;
};
