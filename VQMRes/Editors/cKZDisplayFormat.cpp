/*
 * Splits a printf-style format into the text before its conversion, the flags with width and
 * precision, the conversion letter and the text after it. The constructor does this once through
 * Parse, and mKind records which sort of argument the conversion takes. Each Format method checks
 * mKind, joins the parts with a length modifier that fits the argument it passes, and leaves text
 * alone when the kind differs.
 */
#include "VQMRes/Editors/cKZDisplayFormat.h"

#include <cstring>

namespace
{
// A width or precision longer than this is refused.
constexpr size_t kMaxDigits = 3;

size_t SkipDigits(const std::string& text, size_t at, bool& tooLong)
{
    const size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    // Three digits pass and four do not, so "%999d" is accepted and "%1000d" is not. The flag is
    // only ever raised, so one variable covers both width and precision.
    tooLong = tooLong || at - start > kMaxDigits;
    return at;
}
} // namespace

cKZDisplayFormat::cKZDisplayFormat(const cJXString& format)
{
    Parse(format);
}

void cKZDisplayFormat::Parse(const cJXString& format)
{
    const std::string text(format.Data(), format.Strlen());
    size_t found = std::string::npos;
    for (size_t at = 0; at < text.size(); ++at)
    {
        if (text[at] != '%')
            continue;
        // "%%" is a literal percent sign. Both characters stay in the prefix or suffix, and
        // Sprintf turns them into one.
        if (at + 1 < text.size() && text[at + 1] == '%')
        {
            ++at;
            continue;
        }
        if (found != std::string::npos)
            return;
        found = at;
        size_t end = at + 1;
        while (end < text.size() && std::strchr("-+ #0", text[end]))
            ++end;
        bool tooLong = false;
        end = SkipDigits(text, end, tooLong);
        if (end < text.size() && text[end] == '.')
            end = SkipDigits(text, end + 1, tooLong);
        // The spec ends before the length modifier, which is dropped: "%5ld%%" gives spec "%5",
        // conversion 'd' and suffix "%%".
        const size_t specEnd = end;
        while (end < text.size() && std::strchr("hlLqjzt", text[end]))
            ++end;
        if (tooLong || end >= text.size())
            return;
        // A '*' stops the digit scan and so lands here as the conversion: "%*d" matches no kind
        // and mKind stays kNone.
        const char conversion = text[end];
        if (std::strchr("diuxXo", conversion))
            mKind = eKind::kInteger;
        else if (conversion == 'c')
            mKind = eKind::kCharacter;
        else if (std::strchr("fFeEgGaA", conversion))
            mKind = eKind::kFloat;
        else if (conversion == 's')
            mKind = eKind::kText;
        else
            return;
        mPrefix = text.substr(0, at);
        mSpec = text.substr(at, specEnd - at);
        mConversion = conversion;
        mSuffix = text.substr(end + 1);
        at = end;
    }
    if (found == std::string::npos)
        mKind = eKind::kNone;
}

bool cKZDisplayFormat::FormatInteger(int64 value, cJXString& text) const
{
    if (mKind == eKind::kCharacter)
    {
        const std::string format = mPrefix + mSpec + "c" + mSuffix;
        text.Sprintf(format.c_str(), int(value));
        return true;
    }
    if (mKind != eKind::kInteger)
        return false;
    // The argument is always 64 bits wide, so "ll" replaces whatever length the format had;
    // "%5ld%%" with 42 gives "   42%".
    const std::string format = mPrefix + mSpec + "ll" + mConversion + mSuffix;
    // The other integer conversions expect an unsigned argument, so -1 under "%x" shows as sixteen
    // f digits.
    if (mConversion == 'd' || mConversion == 'i')
        text.Sprintf(format.c_str(), static_cast<long long>(value));
    else
        text.Sprintf(format.c_str(), static_cast<unsigned long long>(value));
    return true;
}

bool cKZDisplayFormat::FormatFloat(double value, cJXString& text) const
{
    if (mKind != eKind::kFloat)
        return false;
    const std::string format = mPrefix + mSpec + mConversion + mSuffix;
    text.Sprintf(format.c_str(), value);
    return true;
}

bool cKZDisplayFormat::FormatText(const cJXString& value, cJXString& text) const
{
    if (mKind != eKind::kText)
        return false;
    const std::string format = mPrefix + mSpec + "s" + mSuffix;
    text.Sprintf(format.c_str(), value.ToChar());
    return true;
}
