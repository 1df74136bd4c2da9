/*
 * Shows or hides windows by ID and turns colours, amounts and fractions into the values and texts
 * the budget windows display. FormatIntegers relies on FillFormat, which checks each conversion
 * through ReadIntegerConversion, and falls back on the bare numbers when either refuses the
 * format. No state is kept between calls.
 */
#include "VQMUI/Budget/VQMBudgetControls.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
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
    // Converting a double outside the int range is undefined, so the clamp must come before the
    // cast: 3e9 gives 2147483647, and -2.7 gives -2.
    return int32(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

namespace
{
// One integer conversion at the start of text (just after its '%'): its
// flags, width and precision as printf's own, and its length in text.
bool ReadIntegerConversion(std::string_view text, std::string& printfConversion, size_t& length)
{
    size_t at = 0;
    const auto take = [&](std::string_view allowed)
    {
        while (at < text.size() && allowed.find(text[at]) != std::string_view::npos)
            ++at;
    };
    take("-+ 0#");
    take("0123456789");
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        take("0123456789");
    }
    const size_t flagsEnd = at;
    take("hlqLjzt");
    if (at >= text.size() || std::string_view("diu").find(text[at]) == std::string_view::npos)
        return false;
    // A width or precision longer than a few digits is no money format.
    if (flagsEnd > 8)
        return false;
    // The format's own length letters are dropped for lld, which matches the 64-bit value passed:
    // 03ld becomes %03lld with a length of 4. An unsigned conversion turns signed, so -5 stays -5.
    printfConversion = "%" + std::string(text.substr(0, flagsEnd)) + "lld";
    length = at + 1;
    return true;
}

// Fails on a conversion that is not for integers and on too few or too many values. By then out
// may hold part of the text, so the caller must clear it.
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
        std::string printfConversion;
        size_t length = 0;
        if (next == values.end() || !ReadIntegerConversion(format.substr(at + 1), printfConversion, length))
            return false;
        char number[64];
        std::snprintf(number, sizeof number, printfConversion.c_str(), static_cast<long long>(*next++));
        out += number;
        // The length counts from after the percent sign, so this lands on the conversion's last
        // character and the loop steps past it.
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
        // For a refused format, the values 5 and 12 give "5 12".
        for (int64 value : values)
            text += (text.empty() ? "" : " ") + std::to_string(value);
    }
    out.FromChar(text.c_str(), uint32(text.size()));
}

int64 TruncatedInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range; -2^63 is inside it.
    constexpr double kLimit = 9223372036854775808.0;
    const double truncated = std::trunc(value);
    // INT64_MAX has no exact double and would round up to the limit, so the limit itself must
    // already be caught here, before the cast.
    if (truncated >= kLimit)
        return INT64_MAX;
    return truncated <= -kLimit ? INT64_MIN : int64(truncated);
}
} // namespace nVQMBudgetControls
