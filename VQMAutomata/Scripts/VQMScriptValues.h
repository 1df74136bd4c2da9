#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"

class cIKZLua;

// How the automata scripts' values become IDs, table references and
// diagnostics. Indices are absolute stack indices. A value of a type a key
// cannot hold (a boolean or a table where an ID belongs) reads like a
// missing one.
namespace VQMScriptValues
{
// A value the interpreter takes as a number (a numeric text too) truncated
// toward zero and cut to 32 bits; any other text read as hexadecimal.
// False, and 0, for other types.
bool NumberOrHexAt(cIKZLua* lua, int index, uint32& out);
bool ReadNumberOrHexField(cIKZLua* lua, const char* name, int tableIndex, uint32& out);
// The value as the interpreter writes it as text (the number 4002 as
// "4002"), read as hexadecimal. False, and 0, for values without a text.
bool HexAt(cIKZLua* lua, int index, uint32& out);
bool ReadHexField(cIKZLua* lua, const char* name, int tableIndex, uint32& out);

// A reference to the table at index, or cVQMOccupantGroupTemplate::kNoTableRef when the value is no table
// or the interpreter's reference would not fit.
int16 TakeTableRef(cIKZLua* lua, int index);
// Forgets the reference and sets it to none.
void DropTableRef(cIKZLua* lua, int16& ref);

// A line in the automata log group at the debug level.
void LogDiagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace VQMScriptValues
