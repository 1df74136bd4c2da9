#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <utility>
#include <vector>

class cIKZLua;

// Typed reads of the values in controller template tables. The field
// readers look the key up in the table at tableIndex (absolute); a missing
// key or a value of another type leaves out as it was and answers false.
namespace VQMControllerTemplateValues
{
bool ReadNumber(cIKZLua* lua, const char* name, int tableIndex, float& out);
bool ReadNumber(cIKZLua* lua, const char* name, int tableIndex, uint32& out);
bool ReadNumber(cIKZLua* lua, const char* name, int tableIndex, double& out);

// The numbers of a list (or a lone number) at valueIndex, in order; list
// elements of another type are left out. Empty when the value is neither.
std::vector<double> NumbersAt(cIKZLua* lua, int valueIndex);
// A list gives its first two numbers (the first twice when alone), a number
// both; false for an empty list or another type. Whole-number ranges round
// to the nearest.
bool ReadRange(cIKZLua* lua, const char* name, int tableIndex, std::pair<float, float>& out);
bool ReadRange(cIKZLua* lua, const char* name, int tableIndex, std::pair<int32, int32>& out);

// Every value of the table (or the lone value) that has a text, in
// iteration order; a number gives its decimal text.
std::vector<cJXString> TextsAt(cIKZLua* lua, int valueIndex);
// The same texts read as hexadecimal.
std::vector<uint32> HexValuesAt(cIKZLua* lua, int valueIndex);
} // namespace VQMControllerTemplateValues
