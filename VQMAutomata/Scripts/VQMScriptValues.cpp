/*
 * Converts single script values to IDs and table references, with a log helper beside them. The
 * field readers share one routine that fetches the value, hands it to a converter for stack
 * indices and pops it again. IDs start out as 0 and stay so on failure, while a taken table
 * reference belongs to the caller until DropTableRef gives it back.
 */
#include "VQMAutomata/Scripts/VQMScriptValues.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Helpers/VQMHexFromVariant.h"
#include "VQMLib/Lua/KZLuaHelp.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

namespace
{
using ScriptLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

template <class tRead>
bool ReadPushedField(cIKZLua* lua, const char* name, int tableIndex, uint32& out, tRead read)
{
    out = 0;
    if (!KZLuaHelp::GetField(lua, name, tableIndex))
        return false;
    const bool found = read(lua, lua->GetTop(), out);
    lua->Pop(1);
    return found;
}
} // namespace

namespace VQMScriptValues
{
bool NumberOrHexAt(cIKZLua* lua, int index, uint32& out)
{
    out = 0;
    // Tested before the text case because a numeric text passes too: "4002" gives 4002 here but
    // 0x4002, or 16386, through HexAt, while "4A" fails this test and is read as hexadecimal 74.
    if (lua->IsNumber(index))
        out = nHBLua5Numbers::TruncateToUint32(lua->ToNumber(index));
    else if (lua->Type(index) == cIHBLua5Thread::kTypeString)
        out = VQMHexFromText(lua->ToString(index));
    else
        return false;
    return true;
}

bool ReadNumberOrHexField(cIKZLua* lua, const char* name, int tableIndex, uint32& out)
{
    return ReadPushedField(lua, name, tableIndex, out, &NumberOrHexAt);
}

bool HexAt(cIKZLua* lua, int index, uint32& out)
{
    out = 0;
    if (!lua->IsString(index))
        return false;
    // A copy: converting a number in place would change the caller's value.
    lua->PushValue(index);
    const char* text = lua->ToString(-1);
    out = text ? VQMHexFromText(text) : 0;
    lua->Pop(1);
    return true;
}

bool ReadHexField(cIKZLua* lua, const char* name, int tableIndex, uint32& out)
{
    return ReadPushedField(lua, name, tableIndex, out, &HexAt);
}

int16 TakeTableRef(cIKZLua* lua, int index)
{
    if (!lua->IsTable(index))
        return cVQMOccupantGroupTemplate::kNoTableRef;
    lua->PushValue(index);
    const int ref = lua->Ref(0);
    // The reference is handed out in 16 bits. One such as 40000 would wrap to -25536, so it is
    // given back to the interpreter instead of being leaked.
    if (ref >= 0 && ref <= std::numeric_limits<int16>::max())
        return int16(ref);
    lua->Unref(ref);
    return cVQMOccupantGroupTemplate::kNoTableRef;
}

void DropTableRef(cIKZLua* lua, int16& ref)
{
    if (ref != cVQMOccupantGroupTemplate::kNoTableRef)
        lua->Unref(ref);
    // A second call then finds no reference and releases nothing.
    ref = cVQMOccupantGroupTemplate::kNoTableRef;
}

void LogDiagnostic(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // Cuts a longer message to 511 characters and its closing zero.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (ScriptLogPtr log; log)
        log->OutputLevel("Automata", nHBLog::kLevelDebug, "%s\n", line);
}
} // namespace VQMScriptValues
