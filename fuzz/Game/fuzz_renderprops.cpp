// Render properties set by name from arbitrary text, as the "RenderProp"
// switch and cheat hand them over: each pair of lines is a name and its
// value; the same text is also read as the body of the ini section "Render
// Properties". Whatever the text, every float property stays a finite number.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_renderprops
{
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

void ApplyAsIniSection(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    std::string text = "[Render Properties]\n";
    text.append(reinterpret_cast<const char*>(data), size);
    cJXIniFile ini(cJXString(file.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()).c_str()));
    VQMApplyIniRenderProperties(ini);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    WL::spRenderProperties = properties;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty())
    {
        const std::string name = TakeLine(text);
        const std::string value = TakeLine(text);
        VQMSetRenderProperty(cJXString(name.c_str()), cJXString(value.c_str()));
    }
    ApplyAsIniSection(data, size);
    for (uint32 id = 0; id < properties->NumFloatProperties(); ++id)
        FuzzRequire(std::isfinite(properties->FloatValue(id)));
    WL::spRenderProperties = nullptr;
    return 0;
}
} // namespace fuzz_renderprops

QM_FUZZ_ENTRY(renderprops)
