/*
 * Turns single values into layout attributes and appends them to the end of the text. The numeric
 * forms go through one formatting helper, while strings are appended by length and quoted where
 * needed. Native colours are first converted by the graphics system, and an attribute whose colour
 * can't be converted is left out whole.
 */
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"

#include "HBFrame/Game/HBScript/HBScriptQuotedText.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <algorithm>
#include <string>

namespace
{
using ValueWriterLog =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr const char* kValueWriterLogGroup = "HBUIScript";
// Enough of a value to find it again, however long it is.
constexpr int kLoggedValueLength = 80;

// Warns that a value lost its quotes, and does nothing when no log service is available.
void LogDroppedQuotes(const cIHBString& value)
{
    ValueWriterLog log;
    if (!log)
        return;
    // The precision limits the output to the value's length or 80, whichever is less, so printing
    // doesn't depend on a terminating zero: 200 characters are logged as the first 80.
    log->OutputLevel(kValueWriterLogGroup, nHBLog::kLevelWarnings,
                     "Layout writer: double quotes dropped from a quoted value: %.*s\n",
                     int(std::min<uint32>(value.Strlen(), kLoggedValueLength)), value.Data());
}
// Formats one attribute and appends it; the layout text is never read.
template <class... tArgs> void AppendAttribute(cJXString& text, const char* format, tArgs... args)
{
    // The arguments pass through printf-style varargs, so callers hand over keyword.ToChar(), not
    // the string object, and each type has to match its format.
    cJXString attribute;
    attribute.Sprintf(format, args...);
    text.Append(attribute);
}
} // namespace

cJXString WithoutDoubleQuotes(const cIHBString& value)
{
    // Built from pointer and length, so a zero character inside the value doesn't cut it short.
    std::string kept(value.Data(), value.Strlen());
    // The kept characters move to the front and end marks where they stop; it differs from
    // kept.end() only if a quote was found. From a"b"c the result is abc.
    const auto end = std::remove(kept.begin(), kept.end(), '"');
    if (end != kept.end())
    {
        LogDroppedQuotes(value);
        kept.erase(end, kept.end());
    }
    cJXString result;
    result.FromChar(kept.data(), uint32(kept.size()));
    return result;
}

void script_tag_simple(cJXString& text, const cJXString& keyword)
{
    text.Append(keyword);
    text.Append(" ", 1);
}

void script_tag_int(cJXString& text, const cJXString& keyword, int32 value)
{
    AppendAttribute(text, "%s=%d ", keyword.ToChar(), value);
}

void script_tag_hex(cJXString& text, const cJXString& keyword, uint32 value)
{
    // Padded to eight digits: 255 becomes 0x000000ff.
    AppendAttribute(text, "%s=0x%08x ", keyword.ToChar(), value);
}

void script_tag_pair(cJXString& text, const cJXString& keyword, int32 a, int32 b)
{
    AppendAttribute(text, "%s=(%d,%d) ", keyword.ToChar(), a, b);
}

void script_tag_quad(cJXString& text, const cJXString& keyword, int32 a, int32 b, int32 c, int32 d)
{
    AppendAttribute(text, "%s=(%d,%d,%d,%d) ", keyword.ToChar(), a, b, c, d);
}

void script_tag_color(cJXString& text, const cJXString& keyword, uint8 red, uint8 green, uint8 blue)
{
    AppendAttribute(text, "%s=(%u,%u,%u) ", keyword.ToChar(), unsigned(red), unsigned(green), unsigned(blue));
}

void script_tag_binary(cJXString& text, const cJXString& keyword, bool value)
{
    AppendAttribute(text, "%s=%s ", keyword.ToChar(), value ? "yes" : "no");
}

void script_tag_symbol(cJXString& text, const cJXString& keyword, const cIHBString& value)
{
    text.Append(keyword);
    text.Append("=", 1);
    // A bare word may be a vocabulary word, so one stays bare.
    if (nHBScriptQuotedText::ReadsAsWord(value.Data(), value.Strlen()))
        text.Append(value.Data(), value.Strlen());
    else
        nHBScriptQuotedText::AppendQuoted(text, value.Data(), value.Strlen());
    text.Append(" ", 1);
}

void script_tag_quoted(cJXString& text, const cJXString& keyword, const cIHBString& value)
{
    text.Append(keyword);
    text.Append("=", 1);
    // Quotes are always added here, even round a single word, unlike script_tag_symbol, which
    // leaves such a word bare.
    nHBScriptQuotedText::AppendQuoted(text, value.Data(), value.Strlen());
    text.Append(" ", 1);
}

namespace
{
// Fills rgb only on success; without a graphics system or a conversion it returns false and the
// array stays unset.
bool NativeToRGB(uint32 native, unsigned rgb[3])
{
    cIHBGraphicSystem* graphics = JX::GS();
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    if (!graphics || !graphics->ConvertNativeValueToRGB(native, red, green, blue))
        return false;
    rgb[0] = red;
    rgb[1] = green;
    rgb[2] = blue;
    return true;
}
} // namespace

void script_tag_nativecolor(cJXString& text, const cJXString& keyword, uint32 native)
{
    script_tag_nativecolors(text, keyword, {native});
}

void script_tag_nativecolors(cJXString& text, const cJXString& keyword, std::initializer_list<uint32> natives)
{
    // Assembled apart from the layout text, so the early return in the loop leaves no half-written
    // attribute behind. Two colours give keyword=(255,0,0)(0,0,255) and one blank.
    cJXString attribute(keyword);
    attribute.Append("=", 1);
    for (uint32 native : natives)
    {
        unsigned rgb[3];
        if (!NativeToRGB(native, rgb))
            return;
        cJXString colour;
        colour.Sprintf("(%u,%u,%u)", rgb[0], rgb[1], rgb[2]);
        attribute.Append(colour);
    }
    attribute.Append(" ", 1);
    text.Append(attribute);
}

int32 AlphaFactorByte(float factor)
{
    // Outside 0..1 the byte would be undefined; NaN fails both tests.
    const float clamped = factor >= 0.0f ? std::min(factor, 1.0f) : 0.0f;
    // The cast truncates: 0.5 gives 127.5 and so 127, and only a factor of 1 or more reaches 255.
    return int32(clamped * 255.0f);
}

void script_tag_textkey(cJXString& text, const cJXString& keyword, uint32 group, uint32 instance)
{
    // Both numbers are padded to eight digits without "0x": group 1 and instance 31 give
    // {00000001,0000001f}.
    AppendAttribute(text, "%s={%08x,%08x} ", keyword.ToChar(), group, instance);
}

void script_tag_imagekey(cJXString& text, const cJXString& keyword, uint32 group, uint32 instance)
{
    script_tag_textkey(text, keyword, group, instance);
}

void script_tag_optgrpopt(cJXString& text, const cJXString& keyword, uint32 optionID, int32 a, int32 b)
{
    // The inner quotes belong to the attribute: option 5 with 10 and 20 is written as "5:(10,20)".
    AppendAttribute(text, "%s=\"%u:(%d,%d)\" ", keyword.ToChar(), optionID, a, b);
}
