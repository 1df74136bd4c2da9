#pragma once
#include <cstddef>

struct lua_State;

// What a C closure keeps of the host as an upvalue: a block of bytes in a
// userdata marked with a tag that says what the bytes are. Scripts can
// replace or swap upvalues (the debug library), so a closure takes its block
// only through CheckTaggedUpvalue, which raises a script error for anything
// but a block of its own tag and size.
namespace nHBLua5TaggedBlock
{
// Pushes a new zero-filled block of size bytes under tag (an address unique
// to the kind of block) and returns its bytes.
void* NewTaggedBlock(lua_State* L, const void* tag, size_t size);
// The bytes of the block at index, or null when the value there is no block
// of that tag and size.
void* ToTaggedBlock(lua_State* L, int index, const void* tag, size_t size);
// The bytes of the block in upvalue n of the running C closure; raises a
// script error when it is none. The error leaves by a long jump: call it
// before anything with a destructor lives in the caller's frame.
void* CheckTaggedUpvalue(lua_State* L, int n, const void* tag, size_t size);
} // namespace nHBLua5TaggedBlock
