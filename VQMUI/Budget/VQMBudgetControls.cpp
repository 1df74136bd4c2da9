#include "VQMUI/Budget/VQMBudgetControls.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace nVQMBudgetControls
{
uint32 NativeColour(uint8 red, uint8 green, uint8 blue)
{
    cIHBGraphicSystem* graphics = JX::GS();
    return graphics ? graphics->ConvertRGBValueToNative(red, green, blue) : 0;
}

void SetVisible(cIHBWin* root, uint32 id, bool visible)
{
    if (cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(id) : nullptr)
        window->SetFlag(cIHBWin::Visible, visible);
}

void MoneyText(int64 amount, cIHBString& out)
{
    VQMMakeMoneyString(amount, out);
}

int32 TruncatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int32(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

namespace
{
// One integer conversion at the start of spec (just after its '%'): its
// flags, width and precision as printf's own, and its length in spec.
bool ReadIntegerConversion(std::string_view spec, std::string& printfSpec, size_t& length)
{
    size_t at = 0;
    const auto take = [&](std::string_view allowed)
    {
        while (at < spec.size() && allowed.find(spec[at]) != std::string_view::npos)
            ++at;
    };
    take("-+ 0#");
    take("0123456789");
    if (at < spec.size() && spec[at] == '.')
    {
        ++at;
        take("0123456789");
    }
    const size_t flagsEnd = at;
    take("hlqLjzt");
    if (at >= spec.size() || std::string_view("diu").find(spec[at]) == std::string_view::npos)
        return false;
    // Widths beyond a screen's worth are not a format but an attack.
    if (flagsEnd > 8)
        return false;
    printfSpec = "%" + std::string(spec.substr(0, flagsEnd)) + "lld";
    length = at + 1;
    return true;
}

bool FillFormat(std::string_view format, std::initializer_list<int64> values, std::string& out)
{
    const int64* next = values.begin();
    for (size_t at = 0; at < format.size(); ++at)
    {
        if (format[at] != '%')
        {
            out += format[at];
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '%')
        {
            out += '%';
            ++at;
            continue;
        }
        std::string printfSpec;
        size_t length = 0;
        if (next == values.end() || !ReadIntegerConversion(format.substr(at + 1), printfSpec, length))
            return false;
        char number[64];
        std::snprintf(number, sizeof number, printfSpec.c_str(), static_cast<long long>(*next++));
        out += number;
        at += length;
    }
    return next == values.end();
}
} // namespace

void FormatIntegers(const cIHBString& format, std::initializer_list<int64> values, cIHBString& out)
{
    std::string text;
    if (!FillFormat(std::string_view(format.ToChar(), format.Strlen()), values, text))
    {
        text.clear();
        for (int64 value : values)
            text += (text.empty() ? "" : " ") + std::to_string(value);
    }
    out.FromChar(text.c_str(), uint32(text.size()));
}
} // namespace nVQMBudgetControls
