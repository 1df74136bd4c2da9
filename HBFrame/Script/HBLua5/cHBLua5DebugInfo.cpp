#include "HBFrame/Script/HBLua5/cHBLua5DebugInfo.h"

#include <lua.hpp>

namespace
{
bool GetLevel(cIHBLua5Thread* thread, int level, lua_Debug& info)
{
    return thread && thread->GetContext() && lua_getstack(thread->GetContext(), level, &info) != 0;
}

// Reads the value the last getlocal or getupvalue pushed into an entry.
void AppendPushedVariable(cIHBLua5Thread* thread, cHBLua5DebugInfo::VariableClass variableClass,
                          const char* name, bool withValues, std::list<cHBLua5DebugInfo::VariableData>& out)
{
    cHBLua5DebugInfo::VariableData& entry = out.emplace_back();
    entry.mClass = variableClass;
    entry.mType = cIHBLua5Thread::eType(thread->Type(-1));
    entry.mName = cJXString(name);
    if (withValues)
        cHBLua5DebugInfo::GetVariantFromLuaStackItem(thread, entry.mValue);
    thread->Pop(1);
}

void AppendLocals(cIHBLua5Thread* thread, lua_Debug& level, bool withValues,
                  std::list<cHBLua5DebugInfo::VariableData>& out)
{
    lua_State* state = thread->GetContext();
    for (int i = 1; const char* name = lua_getlocal(state, &level, i); ++i)
        AppendPushedVariable(thread, cHBLua5DebugInfo::kVariableLocal, name, withValues, out);
}

void AppendUpvalues(cIHBLua5Thread* thread, lua_Debug& level, bool withValues,
                    std::list<cHBLua5DebugInfo::VariableData>& out)
{
    lua_State* state = thread->GetContext();
    lua_getinfo(state, "f", &level);
    for (int i = 1; const char* name = lua_getupvalue(state, -1, i); ++i)
        AppendPushedVariable(thread, cHBLua5DebugInfo::kVariableUpvalue, name, withValues, out);
    thread->Pop(1);
}

cJXString NameOrEmpty(const char* name)
{
    return cJXString(name ? name : "");
}
} // namespace

bool cHBLua5DebugInfo::GetCurrentScriptNameAndLine(cIHBLua5Thread* thread, int level, cJXString& name,
                                                   int& line)
{
    lua_Debug info;
    if (!GetLevel(thread, level, info))
        return false;
    lua_getinfo(thread->GetContext(), "Sl", &info);
    const char* source = info.source ? info.source : "";
    name = cJXString(source[0] == '@' ? source + 1 : source);
    line = info.currentline;
    return true;
}

bool cHBLua5DebugInfo::GetCallStackEntryList(cIHBLua5Thread* thread, std::list<CallStackEntry>& out)
{
    out.clear();
    lua_Debug info;
    for (int level = 0; GetLevel(thread, level, info); ++level)
    {
        lua_getinfo(thread->GetContext(), "nSl", &info);
        out.push_back({NameOrEmpty(info.source), info.currentline, NameOrEmpty(info.name), info.linedefined});
    }
    return !out.empty();
}

bool cHBLua5DebugInfo::GetVariableDataList(cIHBLua5Thread* thread, uint32 level, int classes,
                                           std::list<VariableData>& out, bool withValues)
{
    out.clear();
    lua_Debug info;
    if (level > uint32(INT32_MAX) || !GetLevel(thread, int(level), info))
        return false;
    if (classes & kVariableLocal)
        AppendLocals(thread, info, withValues, out);
    if (classes & kVariableUpvalue)
        AppendUpvalues(thread, info, withValues, out);
    return false;
}

bool cHBLua5DebugInfo::GetVariantFromLuaStackItem(cIHBLua5Thread* thread, cJXVariant& out)
{
    out = cJXVariant();
    switch (thread->Type(-1))
    {
    case cIHBLua5Thread::kTypeNil:
        return true;
    case cIHBLua5Thread::kTypeBoolean:
        out = cJXVariant(thread->ToBoolean(-1));
        return true;
    case cIHBLua5Thread::kTypeNumber:
        out = cJXVariant(thread->ToNumber(-1));
        return true;
    case cIHBLua5Thread::kTypeString:
    {
        cJXString text;
        text.FromChar(thread->ToString(-1), uint32(thread->Strlen(-1)));
        out = cJXVariant(text);
        return true;
    }
    default:
        return false;
    }
}

void cHBLua5DebugInfo::ConvertToString(VariableClass variableClass, cJXString& out)
{
    switch (variableClass)
    {
    case kVariableLocal:
        out = cJXString("local");
        return;
    case kVariableGlobal:
        out = cJXString("global");
        return;
    case kVariableUpvalue:
        out = cJXString("Upvalue");
        return;
    }
    out = cJXString("<unknown>");
}

void cHBLua5DebugInfo::ConvertToString(cIHBLua5Thread::eType type, cJXString& out)
{
    static const char* const kTypeNames[] = {"nil",   "boolean",  "light user data", "number", "string",
                                             "table", "function", "user data",       "thread"};
    const bool known = type >= cIHBLua5Thread::kTypeNil && type <= cIHBLua5Thread::kTypeThread;
    out = cJXString(known ? kTypeNames[type] : "<unknown>");
}

bool cHBLua5DebugInfo::IsScriptNameLocal(const cJXString& name)
{
    return !name.IsEqual("=[C]", 4, true);
}
