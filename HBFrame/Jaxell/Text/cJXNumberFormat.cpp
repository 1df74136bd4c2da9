#include "HBFrame/Jaxell/Text/cJXNumberFormat.h"

namespace
{
constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kConversions = "fegEG";

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips a run of digits; false when it is longer than the limit.
bool SkipField(std::string_view format, size_t& position)
{
    const size_t start = position;
    while (position < format.size() && IsAsciiDigit(format[position]))
        ++position;
    return position - start <= cJXNumberFormat::kMaxFieldDigits;
}

// The first "%" that does not start a "%%" pair, or npos.
size_t FindConversion(std::string_view format)
{
    for (size_t position = 0; position < format.size(); ++position)
    {
        if (format[position] != '%')
            continue;
        if (position + 1 < format.size() && format[position + 1] == '%')
            ++position;
        else
            return position;
    }
    return std::string_view::npos;
}
} // namespace

bool cJXNumberFormat::Parse(std::string_view format)
{
    *this = cJXNumberFormat();
    const size_t start = FindConversion(format);
    if (start == std::string_view::npos)
        return false;
    const size_t end = ConversionEnd(format, start);
    if (end == 0 || !Literal(format.substr(0, start), mPrefix) || !Literal(format.substr(end), mSuffix))
    {
        *this = cJXNumberFormat();
        return false;
    }
    const std::string_view conversion = format.substr(start, end - start);
    mConversion.FromChar(conversion.data(), uint32(conversion.size()));
    return true;
}

cJXString cJXNumberFormat::Print(double value) const
{
    cJXString text;
    text.Sprintf(mConversion.ToChar(), value);
    return text;
}

size_t cJXNumberFormat::ConversionEnd(std::string_view format, size_t position)
{
    ++position;
    while (position < format.size() && kFlags.find(format[position]) != std::string_view::npos)
        ++position;
    if (!SkipField(format, position))
        return 0;
    if (position < format.size() && format[position] == '.')
    {
        ++position;
        if (!SkipField(format, position))
            return 0;
    }
    if (position >= format.size() || kConversions.find(format[position]) == std::string_view::npos)
        return 0;
    return position + 1;
}

bool cJXNumberFormat::Literal(std::string_view text, cJXString& out)
{
    std::string literal;
    for (size_t position = 0; position < text.size(); ++position)
    {
        if (text[position] == '%')
        {
            if (position + 1 >= text.size() || text[position + 1] != '%')
                return false;
            ++position;
        }
        literal += text[position];
    }
    out.FromChar(literal.data(), uint32(literal.size()));
    return true;
}
