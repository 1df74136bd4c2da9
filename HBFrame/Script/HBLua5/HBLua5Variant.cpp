/*
 * Converts by the Lua type in one direction and by the variant's type code in the other. Numbers
 * travel as doubles both ways, so integers beyond 2^53 can lose their low digits. Reading leaves
 * the stack slot as it was, and pushing adds exactly one value.
 */
#include "HBFrame/Script/HBLua5/HBLua5Variant.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <lua.hpp>

namespace nHBLua5Variant
{
void ToVariant(lua_State* L, int index, cJXVariant& out)
{
    // Choosing by the actual type keeps the string "12" a string; lua_isnumber would accept it as
    // a number.
    switch (lua_type(L, index))
    {
    case LUA_TBOOLEAN:
        out.SetValBool(lua_toboolean(L, index) != 0);
        break;
    case LUA_TNUMBER:
        out.SetValFloat64(lua_tonumber(L, index));
        break;
    case LUA_TSTRING:
    {
        size_t length = 0;
        // The length comes from Lua because a string may contain zero bytes.
        const char* text = lua_tolstring(L, index, &length);
        cJXString string;
        string.FromChar(text, uint32(length));
        out.SetValString(string);
        break;
    }
    // An index with no value behind it also ends here.
    default:
        out.SetValFloat64(0.0);
        break;
    }
}

// Booleans are not in this list, so Push has to test for them first; otherwise they would go out
// as text.
bool IsNumeric(uint16 type)
{
    switch (type)
    {
    case tagJXVariant::kUint8:
    case tagJXVariant::kSint8:
    case tagJXVariant::kUint16:
    case tagJXVariant::kSint16:
    case tagJXVariant::kUint32:
    case tagJXVariant::kSint32:
    case tagJXVariant::kUint64:
    case tagJXVariant::kSint64:
    case tagJXVariant::kFloat32:
    case tagJXVariant::kFloat64:
    case tagJXVariant::kChar:
    case tagJXVariant::kJXUnicodeChar:
    case tagJXVariant::kJXChar:
    case tagJXVariant::kUintPtr:
        return true;
    default:
        return false;
    }
}

void Push(lua_State* L, const cIHBVariant& value)
{
    const uint16 type = value.GetType();
    if (type == tagJXVariant::kBool)
        lua_pushboolean(L, value.GetValBool());
    else if (IsNumeric(type))
        lua_pushnumber(L, value.GetValFloat64());
    else
    {
        cJXString text;
        value.GetValString(text);
        lua_pushlstring(L, text.Data(), text.Strlen());
    }
}
} // namespace nHBLua5Variant
