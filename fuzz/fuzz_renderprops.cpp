// Render properties set by name from arbitrary text, as the "RenderProp"
// switch and cheat hand them over: each pair of lines is a name and its
// value. Whatever the text, every float property stays a finite number.
// The ini section's reader will hand its pairs to the same entry point.
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/CityView/cVQMView3DWin.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzRequire.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
// The next line of the text, without its end; the text is left after it.
std::string TakeLine(std::string_view& text)
{
    const size_t end = text.find('\n');
    const std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    WL::spRenderProperties = properties;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty())
    {
        const std::string name = TakeLine(text);
        const std::string value = TakeLine(text);
        cVQMView3DWin::SetRenderPropertiesStatic(cJXString(name.c_str()), cJXString(value.c_str()), nullptr);
    }
    for (uint32 id = 0; id < properties->NumFloatProperties(); ++id)
        FuzzRequire(std::isfinite(properties->FloatValue(id)));
    WL::spRenderProperties = nullptr;
    return 0;
}
