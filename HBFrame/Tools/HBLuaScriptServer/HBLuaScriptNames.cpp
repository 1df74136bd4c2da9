/*
 * Turns Lua chunk names into the short names the debugger shows, settling the empty and
 * host-function cases before a path is cut.
 */
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstring>

bool IsHostChunkName(const cIHBString& name)
{
    return name.IsEqual(kHBLuaHostChunkName, uint32(std::strlen(kHBLuaHostChunkName)), true);
}

void SanitizeScriptName(const cIHBString& name, cIHBString& out)
{
    if (name.Strlen() == 0)
    {
        out.Resize(0);
        return;
    }
    if (IsHostChunkName(name))
    {
        out.FromChar(kHBLuaInternalScriptName);
        return;
    }
    // The empty name has already returned, so a first character exists; "@Scripts/patrol.lua"
    // loses one of its 19 characters and ends as "patrol".
    const bool file = name.Data()[0] == '@';
    cJXString path;
    path.FromChar(name.Data() + (file ? 1 : 0), name.Strlen() - (file ? 1 : 0));
    cJXFile::GetPathName(path, out, false);
}
