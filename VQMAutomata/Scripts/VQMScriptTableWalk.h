#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Lua/KZLuaTableRef.h"

#include <vector>

// Walks over the tables the automata scripts leave behind. Indices are
// absolute stack indices.
namespace VQMScriptTableWalk
{
struct tNamedTable
{
    cJXString mName;
    int mTableRef;
};

// The entries of the global table that map a text to a table, taken before
// any is imported: importing writes into the tables, which must not happen
// while the global table is being walked.
inline std::vector<tNamedTable> NamedTables(cIKZLua* lua, const char* globalName)
{
    std::vector<tNamedTable> entries;
    KZLuaTableRef named(lua, globalName);
    if (named.GetIndex() < 0)
        return entries;
    for (bool more = named.begin(); more; more = named.next())
    {
        if (lua->Type(-2) != cIHBLua5Thread::kTypeString || !lua->IsTable(-1))
            continue;
        tNamedTable entry;
        entry.mName.FromChar(lua->ToString(-2), uint32(lua->Strlen(-2)));
        lua->PushValue(-1);
        entry.mTableRef = lua->Ref(0);
        entries.push_back(entry);
    }
    lua->Pop(1);
    return entries;
}

// Calls visit with each entry's name and its table at the top of the
// stack.
template <class tVisit> void ForEachNamedTable(cIKZLua* lua, const char* globalName, tVisit&& visit)
{
    for (const tNamedTable& entry : NamedTables(lua, globalName))
    {
        lua->GetRef(entry.mTableRef);
        visit(entry.mName, int16(lua->GetTop()));
        lua->Pop(1);
        lua->Unref(entry.mTableRef);
    }
}

// Calls visit with the stack index of each value of the table that is a
// table itself; other values are skipped.
template <class tVisit> void ForEachTableEntry(cIKZLua* lua, int tableIndex, tVisit&& visit)
{
    if (!lua->IsTable(tableIndex))
        return;
    KZLuaTableRef walk(lua, tableIndex);
    for (bool more = walk.begin(); more; more = walk.next())
        if (lua->IsTable(-1))
            visit(lua->GetTop());
}

// Calls read with the field's value at the top of the stack when the field
// is there; answers whether it was.
template <class tRead> bool WithField(cIKZLua* lua, const char* name, int tableIndex, tRead&& read)
{
    if (!KZLuaHelp::GetField(lua, name, tableIndex))
        return false;
    read(lua->GetTop());
    lua->Pop(1);
    return true;
}
} // namespace VQMScriptTableWalk
