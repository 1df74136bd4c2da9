/*
 * Works out the text that a set command stores: Parse picks a conversion by the command's name and
 * passes the result to the parser under the second argument. Colours and vectors are read into
 * float arrays, changed by the switches and joined into text again. SetVariable comes last, so a
 * conversion that throws leaves the variable as it was.
 */
#include "VQMRes/cSetCommand.h"

#include "VQMRes/KZResValues.h"
#include "VQMRes/cParseError.h"

#include <array>
#include <charconv>
#include <cstring>

namespace nKZRes
{
namespace
{
// The first argument of the switch, when it is present.
const cJXString* SwitchArgument(tArgumentList& arguments, const char* name)
{
    // A negative index means that the switch is absent. The pointer returned leads into arguments
    // and holds only while the list keeps its elements in place.
    const int32 found = FindSwitchArgument(arguments, name);
    return found < 0 ? nullptr : &arguments[size_t(found)];
}

// The components as english numbers separated by single blanks.
template <size_t tSize> cJXString JoinComponents(const std::array<float, tSize>& values, size_t count)
{
    cJXString text;
    cJXString component;
    for (size_t i = 0; i < count; ++i)
    {
        DToStrEnglish(values[i], component);
        if (i > 0)
            text.Append(" ", 1);
        text.Append(component.Data(), component.Strlen());
    }
    return text;
}

// -scale multiplies the first three components; -mult and -add combine them
// with the switch's value, read by readValue, component by component.
template <size_t tSize, class tRead>
void ApplyScaleMultAdd(tArgumentList& arguments, std::array<float, tSize>& values, tRead readValue)
{
    // The switches apply in this order, wherever they stand on the line: (1 2 3) with -scale 2 and
    // -mult (1 0 -1) becomes (2 4 6), then (2 0 -6). An -add would come after both.
    if (const cJXString* scale = SwitchArgument(arguments, "scale"))
    {
        const float factor = ParseFloat(*scale);
        // Stops at three for a colour too, so its alpha is not scaled.
        for (size_t i = 0; i < 3; ++i)
            values[i] *= factor;
    }
    if (const cJXString* mult = SwitchArgument(arguments, "mult"))
    {
        const std::array<float, tSize> factors = readValue(*mult);
        for (size_t i = 0; i < tSize; ++i)
            values[i] *= factors[i];
    }
    if (const cJXString* add = SwitchArgument(arguments, "add"))
    {
        const std::array<float, tSize> terms = readValue(*add);
        for (size_t i = 0; i < tSize; ++i)
            values[i] += terms[i];
    }
}
} // namespace

void cSetCommand::Parse(tArgumentList& arguments, cCommandParser* parser)
{
    // The command, the variable and the value. Plain set takes the third argument alone: "set x 5
    // + 1" stores 5.
    if (arguments.size() < 3)
        throw cParseError("not enough arguments");
    const char* command = arguments[0].ToChar();
    cJXString value;
    if (std::strcmp(command, "seti") == 0)
        value = IntegerText(arguments);
    else if (std::strcmp(command, "setf") == 0)
        value = FloatText(arguments);
    else if (std::strcmp(command, "setc") == 0)
        value = ColorText(arguments);
    else if (std::strcmp(command, "setv3") == 0)
        value = Vector3Text(arguments);
    else
        value = arguments[2];
    parser->SetVariable(arguments[1], value);
}

cJXString cSetCommand::IntegerText(tArgumentList& arguments)
{
    char text[16];
    // to_chars writes no NUL, so the length goes along with the text. The longest 32-bit integer,
    // -2147483648, needs 11 characters.
    const auto written = std::to_chars(text, text + sizeof text, ParseInt(arguments[2]));
    cJXString value;
    value.FromChar(text, uint32(written.ptr - text));
    return value;
}

cJXString cSetCommand::FloatText(tArgumentList& arguments)
{
    cJXString text;
    DToStrEnglish(ParseFloat(arguments[2]), text);
    return text;
}

cJXString cSetCommand::ColorText(tArgumentList& arguments)
{
    std::array<float, 4> color = ParseColorAlpha(arguments[2]);
    ApplyScaleMultAdd(arguments, color, &ParseColorAlpha);
    // Replaces the alpha after the other switches, so -mult and -add have no effect on it when
    // -alpha is given.
    if (const cJXString* alpha = SwitchArgument(arguments, "alpha"))
        color[3] = ParseFloat(*alpha);
    // An alpha of 1 or more is not written: (1 0.5 0.25) stays three numbers, and -alpha 0.5 makes
    // them four.
    return JoinComponents(color, color[3] < 1.0f ? 4 : 3);
}

cJXString cSetCommand::Vector3Text(tArgumentList& arguments)
{
    std::array<float, 3> vector = ParseVector3(arguments[2]);
    ApplyScaleMultAdd(arguments, vector, &ParseVector3);
    return JoinComponents(vector, 3);
}
} // namespace nKZRes
