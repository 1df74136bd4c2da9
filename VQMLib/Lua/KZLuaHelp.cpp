#include "VQMLib/Lua/KZLuaHelp.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "KZLua/cIKZLua.h"

namespace KZLuaHelp
{
namespace
{
int Absolute(cIKZLua* lua, int index)
{
    return index < 0 ? index + lua->GetTop() + 1 : index;
}

// The text of the value on top, or false when it has none.
bool ReadText(cIKZLua* lua, int index, cJXString& out)
{
    const char* text = lua->ToString(index);
    out.FromChar(text ? text : "", text ? uint32(lua->Strlen(index)) : 0);
    return text != nullptr;
}

// How the elements of a table are read: integers round to the nearest.
void ReadElement(cIKZLua* lua, cJXString& out)
{
    ReadText(lua, -1, out);
}
void ReadElement(cIKZLua* lua, float& out)
{
    out = nHBLua5Numbers::NarrowToFloat(lua->ToNumber(-1));
}
void ReadElement(cIKZLua* lua, uint32& out)
{
    out = nHBLua5Numbers::TruncateToUint32(lua->ToNumber(-1));
}
void ReadElement(cIKZLua* lua, int32& out)
{
    out = nHBLua5Numbers::RoundToSint32ThroughFloat(lua->ToNumber(-1));
}

// How a value that is not a table is read: integers truncate.
template <class T> void ReadSingle(cIKZLua* lua, int index, T& out)
{
    lua->PushValue(index);
    ReadElement(lua, out);
    lua->Pop(1);
}
template <> void ReadSingle(cIKZLua* lua, int index, int32& out)
{
    out = nHBLua5Numbers::TruncateToSint32(lua->ToNumber(index));
}

template <class T> bool ReadArray(cIKZLua* lua, std::vector<T>& out, int index)
{
    if (!lua->IsTable(index))
    {
        out.assign(1, T());
        ReadSingle(lua, index, out[0]);
        return true;
    }
    const int length = lua->GetN(index);
    if (length < 1 || length > kMaxArrayLength)
        return false;
    out.resize(size_t(length));
    const int table = Absolute(lua, index);
    for (int i = 1; i <= length; ++i)
    {
        lua->RawGetI(table, i);
        if (!lua->IsNil(-1))
            ReadElement(lua, out[size_t(i - 1)]);
        lua->Pop(1);
    }
    return true;
}

// Looks the key up in the table at stack index 1, metamethods included.
int LookUpFunction(lua_State* L)
{
    cIHBLua5Thread* thread = cHBLua5::ThreadOf(L);
    if (!thread)
        return 0;
    thread->GetTable(1);
    return 1;
}

// Pushes the field of the table at an absolute index. Host code reads
// outside protected code, where a metamethod's error would end the process:
// the lookup runs protected, and a failure is reported and reads as nil.
void PushFieldProtected(cIKZLua* lua, int table, const char* name)
{
    lua->PushCClosure(&LookUpFunction, 0);
    lua->PushValue(table);
    lua->PushString(name);
    if (lua->CallProtected(2, 1) != 0)
        lua->PushNil();
}

// Keeps the value on top unless it is nil.
bool KeepUnlessNil(cIKZLua* lua)
{
    if (!lua->IsNil(-1))
        return true;
    lua->Pop(1);
    return false;
}

// Calls visit with the key at -2 and the value at -1 for every pair.
template <class Visit> void ForEachPair(cIKZLua* lua, int index, Visit&& visit)
{
    if (!lua->IsTable(index))
        return;
    const int table = Absolute(lua, index);
    lua->PushNil();
    while (lua->Next(table))
    {
        visit();
        lua->Pop(1);
    }
}

// A missing field reads as 0.
template <class T>
bool ReadNumberField(cIKZLua* lua, const char* name, T& out, int index, T (*convert)(double))
{
    out = 0;
    if (!GetField(lua, name, index))
        return false;
    out = convert(lua->ToNumber(-1));
    lua->Pop(1);
    return true;
}

template <class T, class Convert>
bool ReadRange(cIKZLua* lua, const char* name, std::pair<T, T>& out, int index, Convert&& convert)
{
    if (!GetField(lua, name, index))
        return false;
    bool read = true;
    if (lua->IsTable(-1))
    {
        std::vector<T> values;
        read = ReadArray(lua, values, lua->GetTop()) && !values.empty();
        if (read)
            out = {values[0], values.size() >= 2 ? values[1] : values[0]};
    }
    else
        out.first = out.second = convert(lua->ToNumber(-1));
    lua->Pop(1);
    return read;
}
} // namespace

bool GetField(cIKZLua* lua, const char* name, int index)
{
    // The index counts the name as pushed.
    const int table = index < 0 ? lua->GetTop() + index + 2 : index;
    if (!lua->IsTable(table))
        return false;
    PushFieldProtected(lua, table, name);
    return KeepUnlessNil(lua);
}

bool GetGlobal(cIKZLua* lua, const char* name)
{
    lua->GetGlobals();
    PushFieldProtected(lua, lua->GetTop(), name);
    lua->Remove(-2);
    return KeepUnlessNil(lua);
}

bool ReadTableField(cIKZLua* lua, const char* name, cIHBString& out, int index)
{
    out.Resize(0);
    if (!GetField(lua, name, index))
        return false;
    cJXString text;
    const bool read = ReadText(lua, -1, text);
    out.Copy(text);
    lua->Pop(1);
    return read;
}

bool ReadTableField(cIKZLua* lua, const char* name, float& out, int index)
{
    return ReadNumberField(lua, name, out, index, &nHBLua5Numbers::NarrowToFloat);
}

bool ReadTableField(cIKZLua* lua, const char* name, uint32& out, int index)
{
    return ReadNumberField(lua, name, out, index, &nHBLua5Numbers::TruncateToUint32);
}

bool ReadTableField(cIKZLua* lua, const char* name, int32& out, int index)
{
    return ReadNumberField(lua, name, out, index, &nHBLua5Numbers::TruncateToSint32);
}

bool ReadTableField(cIKZLua* lua, const char* name, bool& out, int index)
{
    out = false;
    if (!GetField(lua, name, index))
        return false;
    const bool boolean = lua->IsBoolean(-1);
    if (boolean)
        out = lua->ToBoolean(-1);
    lua->Pop(1);
    return boolean;
}

bool ReadTableAsArray(cIKZLua* lua, std::vector<cJXString>& out, int index)
{
    return ReadArray(lua, out, index);
}

bool ReadTableAsArray(cIKZLua* lua, std::vector<float>& out, int index)
{
    return ReadArray(lua, out, index);
}

bool ReadTableAsArray(cIKZLua* lua, std::vector<uint32>& out, int index)
{
    return ReadArray(lua, out, index);
}

bool ReadTableAsArray(cIKZLua* lua, std::vector<int32>& out, int index)
{
    return ReadArray(lua, out, index);
}

bool ReadTableAsList(cIKZLua* lua, std::list<cJXString>& out, int index)
{
    out.clear();
    ForEachPair(lua, index,
                [&]
                {
                    cJXString text;
                    if (ReadText(lua, -1, text))
                        out.push_back(text);
                });
    return !out.empty();
}

bool ReadTableAsList(cIKZLua* lua, std::list<uint32>& out, int index)
{
    out.clear();
    ForEachPair(lua, index, [&] { out.push_back(nHBLua5Numbers::TruncateToUint32(lua->ToNumber(-1))); });
    return !out.empty();
}

bool ReadTableAsMap(cIKZLua* lua, std::map<std::string, int32>& out, int index)
{
    out.clear();
    ForEachPair(lua, index,
                [&]
                {
                    // A copy of the key: converting the key itself would break the walk.
                    lua->PushValue(-2);
                    cJXString key;
                    if (ReadText(lua, -1, key))
                        out.emplace(std::string(key.Data(), key.Strlen()),
                                    nHBLua5Numbers::RoundToSint32ThroughFloat(lua->ToNumber(-2)));
                    lua->Pop(1);
                });
    return !out.empty();
}

bool ReadTableRange(cIKZLua* lua, const char* name, std::pair<float, float>& out, int index)
{
    return ReadRange(lua, name, out, index, &nHBLua5Numbers::NarrowToFloat);
}

bool ReadTableRange(cIKZLua* lua, const char* name, std::pair<int32, int32>& out, int index)
{
    return ReadRange(lua, name, out, index, &nHBLua5Numbers::RoundToSint32ThroughFloat);
}
} // namespace KZLuaHelp
