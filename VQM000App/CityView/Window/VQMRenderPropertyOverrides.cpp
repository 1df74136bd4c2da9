#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kRenderPropSwitch = "RenderProp";

void ApplyIniRenderPropertyEntry(const cJXString& name, const cJXString& value, void*)
{
    cVQMView3DWin::SetRenderPropertiesStatic(name, value, nullptr);
}

// Sets the property when the text splits at the separator into exactly a
// name and a value.
bool ApplySplitRenderProp(const std::string& text, char separator)
{
    if (std::count(text.begin(), text.end(), separator) != 1)
        return false;
    const size_t at = text.find(separator);
    cVQMView3DWin::SetRenderPropertiesStatic(cJXString(text.substr(0, at).c_str()),
                                             cJXString(text.substr(at + 1).c_str()), nullptr);
    return true;
}

bool StartsWithRenderPropSwitch(std::string_view argument)
{
    if (argument.size() < 1 + kRenderPropSwitch.size())
        return false;
    return std::equal(kRenderPropSwitch.begin(), kRenderPropSwitch.end(), argument.begin() + 1,
                      [](char a, char b) { return std::tolower(uint8(a)) == std::tolower(uint8(b)); });
}

// The first argument with the switch's name right after its lead
// character, or -1.
int32 RenderPropArgumentIndex(const cIHBCmdLine& line)
{
    for (int32 index = 0; index < line.argc(); ++index)
    {
        if (StartsWithRenderPropSwitch(line.argv(index)))
            return index;
    }
    return -1;
}
} // namespace

void VQMApplyIniRenderProperties(cJXIniFile& ini)
{
    ini.EnumEntries(cJXString("Render Properties"), &ApplyIniRenderPropertyEntry, nullptr);
}

void VQMApplyRenderPropSwitches(const cIHBCmdLine& line)
{
    cJXCmdLine remaining(line);
    const cJXString name(std::string(kRenderPropSwitch).c_str());
    cJXString value;
    while (remaining.IsSwitchPresent(name, value, true))
    {
        const std::string text(value.ToChar());
        if (!ApplySplitRenderProp(text, ','))
            ApplySplitRenderProp(text, ' ');
        // Each pass takes one argument away, so the walk ends.
        const int32 index = RenderPropArgumentIndex(remaining);
        if (index < 0 || !remaining.EraseArgument(index))
            break;
    }
}
