#include "HBFrame/HBWWW/cHTMLShared.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace
{
struct tHTMLNamedColor
{
    std::string_view name;
    uint32 rgb;
};

// The colour names HTML 4.01 knows; no others.
constexpr tHTMLNamedColor kHTMLNamedColors[] = {
    {"BLACK", 0x000000},  {"SILVER", 0xC0C0C0}, {"GRAY", 0x808080},   {"WHITE", 0xFFFFFF},
    {"MAROON", 0x800000}, {"RED", 0xFF0000},    {"PURPLE", 0x800080}, {"FUCHSIA", 0xFF00FF},
    {"GREEN", 0x008000},  {"LIME", 0x00FF00},   {"OLIVE", 0x808000},  {"YELLOW", 0xFFFF00},
    {"NAVY", 0x000080},   {"BLUE", 0x0000FF},   {"TEAL", 0x008080},   {"AQUA", 0x00FFFF},
};

constexpr size_t kHTMLHexColorDigits = 6;

bool IsHexColor(std::string_view digits)
{
    return digits.size() == kHTMLHexColorDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uint8(c)) != 0; });
}

uint32 HexValue(std::string_view digits)
{
    uint32 value = 0;
    for (const char c : digits)
    {
        const int digit = std::isdigit(uint8(c)) ? c - '0' : std::toupper(uint8(c)) - 'A' + 10;
        value = value << 4 | uint32(digit);
    }
    return value;
}
} // namespace

void cHTMLShared::SetColor(const cJXString& text, cJXColor& colour)
{
    cJXString copy(text);
    if (copy.Strlen() != 0 && !StringLeftEquals(copy, '#'))
        copy.MakeUpper();
    for (const tHTMLNamedColor& named : kHTMLNamedColors)
        if (HTMLView(copy) == named.name)
        {
            colour = cJXColor(kOpaque | named.rgb);
            return;
        }
    std::string_view digits = HTMLView(copy);
    if (!digits.empty() && digits.front() == '#')
        digits.remove_prefix(1);
    if (IsHexColor(digits))
        colour = cJXColor(kOpaque | HexValue(digits));
}

void cHTMLShared::SetLength(const cJXString& text, tLength& length)
{
    length = {tLength::kPixels, 0};
    cJXString number(text);
    if (text.EndsWith("%", 1))
    {
        length.mUnit = tLength::kPercent;
        number.Resize(number.Strlen() - 1);
    }
    length.mnValue = ReadPixels(number.ToChar());
}

void cHTMLShared::SetPixels(const cJXString& text, unsigned int& pixels)
{
    pixels = ReadPixels(text.ToChar());
}

uint32 cHTMLShared::ReadPixels(const char* text)
{
    const char* first = text + std::strspn(text, " \t\n\v\f\r");
    if (*first == '-')
        return 0;
    return uint32(std::min<uintptr_t>(JXConvertToUintPtrA(text), kMaxPixels));
}

bool cHTMLShared::StringLeftEquals(const cJXString& text, unsigned int n, const char* prefix)
{
    if (n == 0)
        return true;
    if (text.Strlen() < n || !prefix || ::strnlen(prefix, n) < n)
        return false;
    return std::memcmp(text.Data(), prefix, n) == 0;
}

bool cHTMLShared::StringLeftEquals(const cJXString& text, char c)
{
    return text.Strlen() != 0 && text.Data()[0] == c;
}

uint32 cHTMLShared::NativeColor(const cJXString& text)
{
    cJXColor colour(kOpaque);
    SetColor(text, colour);
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return 0;
    return graphics->ConvertRGBValueToNative(uint8(colour.value >> 16), uint8(colour.value >> 8),
                                             uint8(colour.value));
}
