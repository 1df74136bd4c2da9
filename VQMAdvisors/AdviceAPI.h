#pragma once
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

#include <span>

namespace nsAdviceAPI
{
// One function the advice scripts call: under its name in "game", or a
// global one.
struct tLuaExtension
{
    const char* name;
    tHBLua5CFunction function;
    bool global;
};

// The advice scripts' functions, in the order they are registered.
std::span<const tLuaExtension> gLUAExtensions();
} // namespace nsAdviceAPI
