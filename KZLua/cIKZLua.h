#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The game's Lua interpreter.
class cIKZLua : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEA10C4A2;
};
