#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The longest script text that runs. A longer one is refused whole: running
// it cut short would run a different script.
constexpr uint32 kHBLua5MaxScriptBytes = 1000000;

// False for a script over the limit, noting its name in the log.
bool HBLua5ScriptLengthAllowed(uint64 length, const char* name);
