/*
 * Parses one font style line into public fields and later passes the optional settings on to a
 * font. The constructor splits the line at commas, and ApplyStyleItems splits the third field at
 * '|', sending each item to ApplyKeyword for a style bit or to ApplySetting for a key and value.
 * Unknown items are ignored without an error. ApplySettings leaves the face, size, style bits and
 * fourth-field colour unread, so those are for the caller to use.
 */
#include "VQMLib/Drawing/cVQMFontStyleSpecification.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr uint32 kSpecificationFields = 4;

// Parsing in 64 bits and then clamping keeps large numbers from wrapping: "99999999999" becomes
// 2147483647.
int32 FontStyleInteger(const cJXString& text)
{
    const int64 value = JXAtoi64A(text.ToChar());
    return int32(
        std::clamp<int64>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

float FontStyleNumber(const cJXString& text)
{
    return float(JXAtofEnglishA(text.ToChar()));
}

uint32 FontStyleSize(const cJXString& text)
{
    const uintptr_t size = JXConvertToUintPtrA(text.ToChar());
    return uint32(std::min<uintptr_t>(size, std::numeric_limits<uint32>::max()));
}

// Black without a graphics system to ask.
uint32 NativeFontStyleColour(uint8 red, uint8 green, uint8 blue)
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    return graphicSystem ? graphicSystem->ConvertRGBValueToNative(red, green, blue) : 0;
}

// "r,g,b", missing parts 0; parts beyond a byte are taken as the brightest.
uint32 FontStyleColour(const cJXString& text)
{
    cJXString parts[3];
    uint32 count = 3;
    JXParseDelimitedText(text.Data(), text.Strlen(), ',', parts, count);
    // Zeroed first, so that channels without a part stay 0: "300,-5" gives 255, 0, 0.
    uint8 channels[3] = {};
    for (uint32 i = 0; i < count; ++i)
        channels[i] = uint8(std::clamp(FontStyleInteger(parts[i]), 0, 255));
    return NativeFontStyleColour(channels[0], channels[1], channels[2]);
}

// The result 0 means the word was not recognised, which ApplySetting takes as no change.
int FontStyleAntialiasing(const cJXString& value)
{
    if (value.IsEqual("none", 4, true))
        return 1;
    if (value.IsEqual("color", 5, true))
        return 2;
    if (value.IsEqual("bg", 2, true) || value.IsEqual("background", 10, true))
        return 3;
    return 0;
}
} // namespace

cVQMFontStyleSpecification::cVQMFontStyleSpecification(const cJXString& specification)
{
    cJXString fields[kSpecificationFields];
    uint32 count = kSpecificationFields;
    JXParseDelimitedText(specification.Data(), specification.Strlen(), ',', fields, count);
    mFace = fields[0];
    mSize = FontStyleSize(fields[1]);
    ApplyStyleItems(fields[2]);
    // This colour is read as hexadecimal and kept apart from mTextColour, which the "color" item
    // sets and which ApplySettings uses.
    mColour = JXAtoUint32HexA(fields[3].ToChar());
}

void cVQMFontStyleSpecification::ApplyStyleItems(const cJXString& text)
{
    cJXString items[kMaxStyleItems];
    uint32 count = kMaxStyleItems;
    JXParseDelimitedText(text.Data(), text.Strlen(), '|', items, count);
    for (uint32 i = 0; i < count; ++i)
    {
        cJXString& item = items[i];
        // The names compared later are in lower case, so "Bold" and "BOLD" both work. Values are
        // lowered too.
        item.MakeLower();
        // An '=' at the very start belongs to a keyword.
        const uint64 equals = item.Find("=", 1, true);
        // A position at or past the end counts as no '='. For "gamma=1.5" the position is 5,
        // giving the key "gamma" and the value "1.5".
        if (equals >= item.Strlen())
            ApplyKeyword(item);
        else
            ApplySetting(item.Left(equals), item.Mid(equals + 1, item.Strlen()));
    }
}

void cVQMFontStyleSpecification::ApplyKeyword(const cJXString& keyword)
{
    static const struct
    {
        const char* name;
        int bit;
    } kKeywords[] = {
        {"bold", 0x01},   {"italic", 0x02},        {"under", 0x04},  {"underline", 0x04},
        {"strike", 0x08}, {"strikethrough", 0x08}, {"shadow", 0x10},
    };
    // Bits accumulate over the items, so "bold|underline" gives 0x05, and repeating a keyword
    // changes nothing.
    for (const auto& keywordBit : kKeywords)
        if (keyword.IsEqual(keywordBit.name, uint32(std::strlen(keywordBit.name)), true))
            mStyle |= keywordBit.bit;
}

void cVQMFontStyleSpecification::ApplySetting(const cJXString& key, const cJXString& value)
{
    // An item such as "gamma=" is dropped, so the default or an earlier value stays.
    if (value.Strlen() == 0)
        return;
    const auto is = [&key](const char* name) { return key.IsEqual(name, uint32(std::strlen(name)), true); };
    if (is("aa"))
    {
        // An unknown word keeps the earlier choice. Otherwise the last of several items with the
        // same key wins.
        if (const int antialiasing = FontStyleAntialiasing(value))
            mAntialiasing = antialiasing;
    }
    else if (is("color") || is("bgcolor"))
    {
        (is("color") ? mTextColour : mBackgroundColour) = FontStyleColour(value);
        // One flag covers both colours: if only one is given, the other reaches the font as 0.
        mbColoursGiven = true;
    }
    else if (is("gamma"))
        mGamma = FontStyleNumber(value);
    else if (is("sharpness"))
        mSharpness = FontStyleNumber(value);
    else if (is("xscale"))
        mXScale = FontStyleNumber(value);
    else if (is("yscale"))
        mYScale = FontStyleNumber(value);
    else if (is("linespacing"))
        mLineSpacing = FontStyleInteger(value);
    else if (is("charspacing"))
        mCharSpacing = FontStyleInteger(value);
    else if (is("xadvancescale"))
        mAdvanceScale = FontStyleNumber(value);
}

// Settings still at their neutral value are not sent, so the font keeps its own. An explicit
// "gamma=0" therefore has the same effect as no gamma item. The colours are the exception and are
// set on each call.
void cVQMFontStyleSpecification::ApplySettings(cIHBFont& font) const
{
    if (mAntialiasing != 0)
        font.SetAntialiasing(mAntialiasing);
    if (mbColoursGiven)
        font.SetFontColor(mTextColour, mBackgroundColour);
    else
        font.SetFontColor(NativeFontStyleColour(0, 0, 0), kFontColorUnset);
    if (mGamma != 0.0f)
        font.SetAntialiasingGammaCorrection(mGamma);
    if (mSharpness != 0.0f)
        font.SetAntialiasingSharpness(mSharpness);
    // The two scales go together, so giving just one sends the other as 1.
    if (mXScale != 1.0f || mYScale != 1.0f)
        font.SetScaling(mXScale, mYScale);
    if (mCharSpacing != 0 || mLineSpacing != 0)
        font.SetSpacingAdjustment(mCharSpacing, mLineSpacing);
    if (mAdvanceScale != 1.0f)
        font.SetAdvanceScaling(mAdvanceScale, 1.0f);
}
