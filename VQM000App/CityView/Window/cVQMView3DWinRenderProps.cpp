#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
// The value's text read as the property's type; false for a float that is
// no finite number, which the renderer could not use.
bool SetNamedRenderProperty(cIVQMRenderProperties& properties, const char* name, const cIHBString& value)
{
    const cJXVariant parsed(value);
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
} // namespace

bool cVQMView3DWin::SetRenderProperties(const cIHBString& name, const cIHBString& value)
{
    return SetRenderPropertiesStatic(cJXString(name.ToChar()), cJXString(value.ToChar()), this);
}

// The form the ini section's reader calls back; the table is the game's, so
// no view is needed.
bool cVQMView3DWin::SetRenderPropertiesStatic(const cJXString& name, const cJXString& value, void*)
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties || !SetNamedRenderProperty(*properties, name.ToChar(), value))
        return false;
    VQMPostMessage2(kRenderPropertiesChangedMessage, 0, 0, 0, 0, nullptr);
    return true;
}
