#pragma once
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

#include <span>

namespace nsAdviceAPI
{
// One function the advice scripts call: under its name in "game", or a
// global one.
struct cLUAExtensionEntry
{
    const char* name;
    tHBLua5CFunction function;
    bool global;
};

// The advice scripts' functions, in the order they are registered: one
// constant table, complete before any advisor system starts.
std::span<const cLUAExtensionEntry> gLUAExtensions();
} // namespace nsAdviceAPI
