#pragma once
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

// Loading of chunks from text only. Precompiled chunks are refused: the
// Lua library does not verify them, so loading crafted byte code would let
// a script or a data file take over the process. Every loader returns the
// Lua library's status and leaves the chunk or a message on the stack.
namespace nHBLua5Loading
{
int LoadReader(lua_State* L, tHBLua5Reader reader, void* data, const char* chunkName);
int LoadBuffer(lua_State* L, const char* text, size_t length, const char* chunkName);
// A first line starting with '#' is skipped; a null path reads standard input.
int LoadFile(lua_State* L, const char* path);
// Installs the base library's "loadstring", "loadfile", "dofile" and "load"
// over these loaders.
void ReplaceBaseLoaders(lua_State* L);
} // namespace nHBLua5Loading
