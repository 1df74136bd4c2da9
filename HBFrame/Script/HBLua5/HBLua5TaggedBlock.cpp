#include "HBFrame/Script/HBLua5/HBLua5TaggedBlock.h"

#include <cstring>
#include <lua.hpp>

namespace
{
// Blocks carry this metatable, which no script can give a userdata of the
// same size: only a userdata made here passes.
constexpr const char* kMetatableName = "HBLua5.TaggedBlock";

struct cHeader
{
    const void* mpTag;
};

// The block follows the header at an address aligned for any type.
constexpr size_t kHeaderSize =
    (sizeof(cHeader) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

bool HasBlockMetatable(lua_State* L, int index)
{
    if (!lua_checkstack(L, 2) || !lua_getmetatable(L, index))
        return false;
    luaL_getmetatable(L, kMetatableName);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}
} // namespace

void* nHBLua5TaggedBlock::NewTaggedBlock(lua_State* L, const void* tag, size_t size)
{
    auto* bytes = static_cast<char*>(lua_newuserdata(L, kHeaderSize + size));
    std::memset(bytes, 0, kHeaderSize + size);
    reinterpret_cast<cHeader*>(bytes)->mpTag = tag;
    luaL_newmetatable(L, kMetatableName);
    lua_setmetatable(L, -2);
    return bytes + kHeaderSize;
}

void* nHBLua5TaggedBlock::ToTaggedBlock(lua_State* L, int index, const void* tag, size_t size)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != kHeaderSize + size ||
        !HasBlockMetatable(L, index))
        return nullptr;
    auto* bytes = static_cast<char*>(lua_touserdata(L, index));
    return reinterpret_cast<cHeader*>(bytes)->mpTag == tag ? bytes + kHeaderSize : nullptr;
}

void* nHBLua5TaggedBlock::CheckTaggedUpvalue(lua_State* L, int n, const void* tag, size_t size)
{
    void* block = ToTaggedBlock(L, lua_upvalueindex(n), tag, size);
    if (!block)
        luaL_error(L, "upvalue %d of this function was replaced", n);
    return block;
}
