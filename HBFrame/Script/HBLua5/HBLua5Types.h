#pragma once
#include <cstddef>

// The Lua types the scripting interfaces name. Only the embedding itself
// includes Lua's headers; everyone else sees the state as an opaque type.
struct lua_State;

// A host function: reads its arguments from the state, pushes its results
// and returns their number.
using tHBLua5CFunction = int (*)(lua_State*);

// Hands the loader the next block of a chunk and its size; null or a size
// of 0 ends the chunk.
using tHBLua5Reader = const char* (*)(lua_State*, void* data, size_t* size);
