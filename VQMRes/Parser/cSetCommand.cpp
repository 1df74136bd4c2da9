#include "VQMRes/Parser/cSetCommand.h"

#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace nKZRes
{
namespace
{
enum eSetSwitch
{
    kScaleSwitch,
    kMultSwitch,
    kAddSwitch,
    kAlphaSwitch,
    kSetSwitchCount
};
constexpr std::array<const char*, kSetSwitchCount> kSetSwitchNames = {"scale", "mult", "add", "alpha"};

// Where each switch stands, found in one pass over the arguments by
// FindSwitchIndex's rule (the first exact "-name"); taken one at a time,
// in the order the command applies them, so errors come in that order.
class cSetSwitches
{
public:
    explicit cSetSwitches(const tArgumentList& arguments)
    {
        mFound.fill(-1);
        for (size_t i = 0; i < arguments.size(); ++i)
        {
            const char* text = arguments[i].ToChar();
            if (text[0] != '-')
                continue;
            // Compared as C texts; the first letter settles most of them.
            for (size_t s = 0; s < kSetSwitchCount; ++s)
                if (mFound[s] < 0 && text[1] == kSetSwitchNames[s][0] &&
                    std::strcmp(text + 1, kSetSwitchNames[s]) == 0)
                    mFound[s] = int32(i);
        }
    }

    // The switch's value, when the switch is present.
    const cJXString* Take(tArgumentList& arguments, eSetSwitch which) const
    {
        const int32 value = TakeSwitchArgument(arguments, mFound[which], kSetSwitchNames[which]);
        return value < 0 ? nullptr : &arguments[size_t(value)];
    }

private:
    std::array<int32, kSetSwitchCount> mFound;
};

// The components as english numbers separated by single blanks.
template <size_t tSize> cJXString JoinComponents(const std::array<float, tSize>& values, size_t count)
{
    char text[tSize * (kEnglishNumberSize + 1)];
    char* end = text;
    for (size_t i = 0; i < count; ++i)
    {
        if (i > 0)
            *end++ = ' ';
        end = DToStrEnglish(values[i], end);
    }
    cJXString joined;
    joined.FromChar(text, uint32(end - text));
    return joined;
}

// -scale multiplies the first three components; -mult and -add combine them
// with the switch's value, read by readValue, component by component.
template <size_t tSize, class tRead>
void ApplyScaleMultAdd(tArgumentList& arguments, const cSetSwitches& switches,
                       std::array<float, tSize>& values, tRead readValue)
{
    if (const cJXString* scale = switches.Take(arguments, kScaleSwitch))
    {
        const float factor = ParseFloat(*scale);
        for (size_t i = 0; i < 3; ++i)
            values[i] *= factor;
    }
    if (const cJXString* mult = switches.Take(arguments, kMultSwitch))
    {
        const std::array<float, tSize> factors = readValue(*mult);
        for (size_t i = 0; i < tSize; ++i)
            values[i] *= factors[i];
    }
    if (const cJXString* add = switches.Take(arguments, kAddSwitch))
    {
        const std::array<float, tSize> terms = readValue(*add);
        for (size_t i = 0; i < tSize; ++i)
            values[i] += terms[i];
    }
}
} // namespace

void cSetCommand::Parse(tArgumentList& arguments, cCommandParser* parser)
{
    if (arguments.size() < 3)
        throw cParseError("not enough arguments");
    const std::string_view command(arguments[0].ToChar());
    cJXString value;
    if (command == "seti")
        value = IntegerText(arguments);
    else if (command == "setf")
        value = FloatText(arguments);
    else if (command == "setc")
        value = ColorText(arguments);
    else if (command == "setv3")
        value = Vector3Text(arguments);
    else
        value = arguments[2];
    parser->SetVariable(arguments[1], value);
}

cJXString cSetCommand::IntegerText(tArgumentList& arguments)
{
    char text[16];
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
    const cSetSwitches switches(arguments);
    ApplyScaleMultAdd(arguments, switches, color, &ParseColorAlpha);
    if (const cJXString* alpha = switches.Take(arguments, kAlphaSwitch))
        color[3] = ParseFloat(*alpha);
    return JoinComponents(color, color[3] < 1.0f ? 4 : 3);
}

cJXString cSetCommand::Vector3Text(tArgumentList& arguments)
{
    std::array<float, 3> vector = ParseVector3(arguments[2]);
    ApplyScaleMultAdd(arguments, cSetSwitches(arguments), vector, &ParseVector3);
    return JoinComponents(vector, 3);
}
} // namespace nKZRes
