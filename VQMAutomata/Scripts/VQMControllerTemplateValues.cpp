/*
 * Turns the loosely typed values of a script table into floats, integers, ranges, texts and ID
 * lists. The readers that take a key fetch the value through VQMScriptTableWalk::WithField, which
 * also takes it off the stack again, and write the caller's variable only once the value has
 * proved usable, so a default set beforehand survives. The readers that take a stack index work on
 * a value already there and collect what fits into a vector, which stays empty when nothing does.
 */
#include "VQMAutomata/Scripts/VQMControllerTemplateValues.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Scripts/VQMScriptTableWalk.h"
#include "VQMAutomata/Scripts/VQMScriptValues.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Lua/KZLuaTableRef.h"

namespace
{
// WithField's own answer only tells that the key exists, so the flag set in the callback is what
// counts: a key holding a boolean is found but still answers false. convert runs only on a value
// that passed IsNumber.
template <class T, class tConvert>
bool ReadConvertedNumber(cIKZLua* lua, const char* name, int tableIndex, T& out, tConvert convert)
{
    bool read = false;
    VQMScriptTableWalk::WithField(lua, name, tableIndex,
                                  [&](int value)
                                  {
                                      read = lua->IsNumber(value);
                                      if (read)
                                          out = convert(lua->ToNumber(value));
                                  });
    return read;
}

double Unchanged(double value)
{
    return value;
}

template <class T, class tConvert>
bool ReadConvertedRange(cIKZLua* lua, const char* name, int tableIndex, std::pair<T, T>& out,
                        tConvert convert)
{
    bool read = false;
    VQMScriptTableWalk::WithField(
        lua, name, tableIndex,
        [&](int value)
        {
            // NumbersAt drops elements that are no numbers before the first two are picked, so
            // {true, 5, 7} gives 5 and 7, and {3} gives 3 and 3.
            const std::vector<double> numbers = VQMControllerTemplateValues::NumbersAt(lua, value);
            read = !numbers.empty();
            if (read)
                out = {convert(numbers[0]), convert(numbers.size() >= 2 ? numbers[1] : numbers[0])};
        });
    return read;
}

// Calls visit with each value of the table at the top of the stack, or
// once with the value itself when it is no table.
template <class tVisit> void ForEachValue(cIKZLua* lua, int valueIndex, tVisit&& visit)
{
    if (!lua->IsTable(valueIndex))
    {
        visit(valueIndex);
        return;
    }
    KZLuaTableRef walk(lua, valueIndex);
    // The walk keeps its key on the stack below the value, so visit must leave the stack at the
    // height it found.
    for (bool more = walk.begin(); more; more = walk.next())
        visit(lua->GetTop());
}
} // namespace

namespace VQMControllerTemplateValues
{
bool ReadNumber(cIKZLua* lua, const char* name, int tableIndex, float& out)
{
    return ReadConvertedNumber(lua, name, tableIndex, out, &nHBLua5Numbers::NarrowToFloat);
}

bool ReadNumber(cIKZLua* lua, const char* name, int tableIndex, uint32& out)
{
    return ReadConvertedNumber(lua, name, tableIndex, out, &nHBLua5Numbers::TruncateToUint32);
}

bool ReadNumber(cIKZLua* lua, const char* name, int tableIndex, double& out)
{
    return ReadConvertedNumber(lua, name, tableIndex, out, &Unchanged);
}

std::vector<double> NumbersAt(cIKZLua* lua, int valueIndex)
{
    std::vector<double> numbers;
    if (lua->IsNumber(valueIndex))
        numbers.push_back(lua->ToNumber(valueIndex));
    else if (lua->IsTable(valueIndex))
    {
        const int length = lua->GetN(valueIndex);
        // A list longer than the limit is refused whole rather than cut short, so a range read
        // from it answers false.
        if (length < 1 || length > KZLuaHelp::kMaxArrayLength)
            return numbers;
        numbers.reserve(size_t(length));
        for (int i = 1; i <= length; ++i)
        {
            lua->RawGetI(valueIndex, i);
            if (lua->IsNumber(-1))
                numbers.push_back(lua->ToNumber(-1));
            // Popped for skipped elements too; otherwise each one would leave a value behind.
            lua->Pop(1);
        }
    }
    return numbers;
}

bool ReadRange(cIKZLua* lua, const char* name, int tableIndex, std::pair<float, float>& out)
{
    return ReadConvertedRange(lua, name, tableIndex, out, &nHBLua5Numbers::NarrowToFloat);
}

bool ReadRange(cIKZLua* lua, const char* name, int tableIndex, std::pair<int32, int32>& out)
{
    return ReadConvertedRange(lua, name, tableIndex, out, &nHBLua5Numbers::RoundToSint32ThroughFloat);
}

std::vector<cJXString> TextsAt(cIKZLua* lua, int valueIndex)
{
    std::vector<cJXString> texts;
    ForEachValue(lua, valueIndex,
                 [&](int value)
                 {
                     if (!lua->IsString(value))
                         return;
                     // A copy: converting a number in place would upset a table walk.
                     lua->PushValue(value);
                     texts.emplace_back();
                     texts.back().FromChar(lua->ToString(-1), uint32(lua->Strlen(-1)));
                     lua->Pop(1);
                 });
    return texts;
}

// HexAt works on its own copy of the value, so a number is not turned into text under the running
// walk. The text "10" and the number 10 both give 16.
std::vector<uint32> HexValuesAt(cIKZLua* lua, int valueIndex)
{
    std::vector<uint32> values;
    ForEachValue(lua, valueIndex,
                 [&](int value)
                 {
                     if (uint32 hex = 0; VQMScriptValues::HexAt(lua, value, hex))
                         values.push_back(hex);
                 });
    return values;
}
} // namespace VQMControllerTemplateValues
