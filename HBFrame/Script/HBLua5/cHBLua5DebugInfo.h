#pragma once
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <list>

// What the script debugger sees inside a script thread: where it stands,
// its call stack and the variables of a call level. All static.
class cHBLua5DebugInfo
{
public:
    enum VariableClass : int32
    {
        kVariableLocal = 1,
        kVariableGlobal = 2,
        kVariableUpvalue = 4,
    };

    struct CallStackEntry
    {
        // The chunk name as Lua reports it, the leading '@' kept.
        cJXString mScriptName;
        int32 mCurrentLine = 0;
        cJXString mFunctionName;
        int32 mLineDefined = 0;
    };

    struct VariableData
    {
        VariableClass mClass = VariableClass(0);
        cIHBLua5Thread::eType mType = cIHBLua5Thread::kTypeNone;
        cJXString mName;
        // Empty unless values were asked for.
        cJXVariant mValue;
    };

    // False when the thread has no such call level; the name loses its '@'.
    static bool GetCurrentScriptNameAndLine(cIHBLua5Thread* thread, int level, cJXString& name, int& line);
    // Innermost level first; false when the thread has no call level.
    static bool GetCallStackEntryList(cIHBLua5Thread* thread, std::list<CallStackEntry>& out);
    // Fills out with the level's variables of the classes asked for (a mask
    // of VariableClass); always false, the list is the answer.
    static bool GetVariableDataList(cIHBLua5Thread* thread, uint32 level, int classes,
                                    std::list<VariableData>& out, bool withValues);
    // The value on top of the thread's stack; false for a type without a
    // plain value (table, function, user data, thread), which gives empty.
    static bool GetVariantFromLuaStackItem(cIHBLua5Thread* thread, cJXVariant& out);

    static void ConvertToString(VariableClass variableClass, cJXString& out);
    static void ConvertToString(cIHBLua5Thread::eType type, cJXString& out);
    // False only for the chunk name of a host function.
    static bool IsScriptNameLocal(const cJXString& name);
};
