/*
 * Sets render properties from text. Ini entries and command line switches both end in
 * VQMSetRenderProperty, which finds the property table through the global accessor, lets
 * SetNamedRenderProperty pick the type by looking up the name, and posts the change message after
 * each success. Three valid ini entries therefore post three messages.
 */
#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kRenderPropSwitch = "RenderProp";

// The value's text read as the property's type; false for a float that is
// no finite number, which the renderer could not use.
bool SetNamedRenderProperty(cIVQMRenderProperties& properties, const char* name, const cIHBString& value)
{
    const cJXVariant parsed(value);
    // The name is looked up as a bool, then an int, then a float, and the first table that knows
    // it decides how the text is read.
    if (const uint32 id = properties.BoolPropertyIDFromName(name); id != cIVQMRenderProperties::kNotFound)
    {
        bool on = false;
        parsed.GetValBool(on);
        properties.SetBoolValue(id, value.Strlen() == 0 ? !properties.BoolValue(id) : on);
        return true;
    }
    if (const uint32 id = properties.IntPropertyIDFromName(name); id != cIVQMRenderProperties::kNotFound)
    {
        int32 number = 0;
        parsed.GetValSint32(number);
        properties.SetIntValue(id, number);
        return true;
    }
    const uint32 id = properties.FloatPropertyIDFromName(name);
    float number = 0.0f;
    parsed.GetValFloat32(number);
    if (id == cIVQMRenderProperties::kNotFound || !std::isfinite(number))
        return false;
    properties.SetFloatValue(id, number);
    return true;
}

// Has the shape EnumEntries calls back. The result is dropped, so an entry with an unknown name
// changes nothing and the next one still gets its turn.
void ApplyIniRenderPropertyEntry(const cJXString& name, const cJXString& value, void*)
{
    VQMSetRenderProperty(name, value);
}

// Sets the property when the text splits at the separator into exactly a
// name and a value.
bool ApplySplitRenderProp(const std::string& text, char separator)
{
    // With a comma, "A,1" gives A and 1, and "A," gives A with an empty value; "A,1,2" is refused.
    // True means only that the text split, even if no property has that name.
    if (std::count(text.begin(), text.end(), separator) != 1)
        return false;
    const size_t at = text.find(separator);
    VQMSetRenderProperty(cJXString(text.substr(0, at).c_str()), cJXString(text.substr(at + 1).c_str()));
    return true;
}

bool StartsWithRenderPropSwitch(std::string_view argument)
{
    // One lead character and the ten letters of the name make eleven; anything shorter would let
    // the comparison read past the end.
    if (argument.size() < 1 + kRenderPropSwitch.size())
        return false;
    // The casts matter because tolower is undefined for negative char values. Only the beginning
    // is compared, so text attached after the name does not prevent a match.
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

bool VQMSetRenderProperty(const cJXString& name, const cJXString& value)
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties || !SetNamedRenderProperty(*properties, name.ToChar(), value))
        return false;
    VQMPostMessage2(kVQMRenderPropertiesChangedMessage, 0, 0, 0, 0, nullptr);
    return true;
}

void VQMApplyIniRenderProperties(cJXIniFile& ini)
{
    ini.EnumEntries(cJXString("Render Properties"), &ApplyIniRenderPropertyEntry, nullptr);
}

void VQMApplyRenderPropSwitches(const cIHBCmdLine& line)
{
    // Arguments are erased from this copy as they are handled, which leaves the caller's line
    // whole.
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
        // Without an erased argument the next pass would find the same switch again and never
        // finish, so the loop gives up instead.
        if (index < 0 || !remaining.EraseArgument(index))
            break;
    }
}
