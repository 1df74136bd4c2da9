#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

class cIHBVariant;
class cJXVariant;

// Script values as the command parameters of the host, and back.
namespace nHBLua5Variant
{
// A boolean, a number (64-bit float) or a string; every other value
// becomes the 64-bit float 0.
void ToVariant(lua_State* L, int index, cJXVariant& out);
// Booleans and the numeric types as themselves, every other value as its
// text.
void Push(lua_State* L, const cIHBVariant& value);
// True for the integer, float and character types.
bool IsNumeric(uint16 type);
} // namespace nHBLua5Variant
