#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIKZLua;

// Walks the pairs of a table: begin leaves the first key at -2 and its
// value at -1, next the following ones. Made from a global's name, the
// table stays on the stack for the walk and the user pops it.
class KZLuaTableRef
{
public:
    KZLuaTableRef(cIKZLua* lua, int index);
    KZLuaTableRef(cIKZLua* lua, const char* globalName);

    bool begin();
    // Pops the previous value first.
    bool next();
    // The table's absolute index; -1 when the global was no table.
    int GetIndex() const { return mIndex; }
    bool IsDone() const { return mbDone; }

private:
    cIKZLua* mpLua;
    cJXString mName;
    int32 mIndex;
    bool mbDone = false;
};
