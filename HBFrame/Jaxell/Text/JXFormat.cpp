#include "HBFrame/Jaxell/Text/JXFormat.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cStackString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
constexpr int32 kUTF8Page = -2;
constexpr uint32 kLongestUTF8Character = 6;

// Padding and numeric precision are clamped here: no real format asks for
// more, and a stray '*' argument or a long digit run must not overflow or
// allocate gigabytes. String precision is a limit, not an amount, and stays.
constexpr int32 kMaxFieldLength = 65536;

enum class eSize
{
    kInt,
    kShort,
    k64
};

struct sConversion
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int32 width = -1;
    int32 precision = -1;
    eSize size = eSize::kInt;
};

// What one conversion adds around its body.
struct sField
{
    const char* body = "";
    size_t length = 0;
    bool hasSign = false;
    bool negative = false;
    const char* prefix = "";
    int64 zeros = 0;
};

bool ReadFlag(char ch, sConversion& conversion)
{
    switch (ch)
    {
    case '-':
        conversion.left = true;
        return true;
    case '+':
        conversion.plus = true;
        return true;
    case ' ':
        conversion.space = true;
        return true;
    case '#':
        conversion.alt = true;
        return true;
    case '0':
        conversion.zero = true;
        return true;
    default:
        return false;
    }
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Reads a run of digits, saturating instead of overflowing.
const char* ReadDecimal(const char* p, int32& value)
{
    int64 total = 0;
    for (; IsDigit(*p); ++p)
        total = std::min<int64>(total * 10 + (*p - '0'), std::numeric_limits<int32>::max());
    value = static_cast<int32>(total);
    return p;
}

const char* ReadSize(const char* p, eSize& size)
{
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4')
    {
        size = eSize::k64;
        return p + 3;
    }
    if (p[0] == 'l')
    {
        size = eSize::k64;
        return p[1] == 'l' ? p + 2 : p + 1;
    }
    if (p[0] == 'h')
    {
        size = eSize::kShort;
        return p + 1;
    }
    return p;
}

// Bytes of the character at text, never counting past the text's NUL. Only a
// lead byte needs a look at the bytes after it, so a text cut by precision is
// read no further than the characters it keeps.
size_t CharacterLengthAt(const char* text)
{
    if (static_cast<uint8>(text[0]) < 0xC0)
        return 1;
    const uint32 length = GetCharLength(text, kLongestUTF8Character, kUTF8Page);
    size_t present = 1;
    while (present < length && text[present] != '\0')
        ++present;
    return present;
}

size_t LengthOfCharacters(const char* text, int32 count)
{
    size_t length = 0;
    for (int32 i = 0; i < count && text[length] != '\0'; ++i)
        length += CharacterLengthAt(text + length);
    return length;
}

class cFormatEngine
{
public:
    explicit cFormatEngine(va_list args) { va_copy(mArgs, args); }
    ~cFormatEngine() { va_end(mArgs); }
    cFormatEngine(const cFormatEngine&) = delete;
    cFormatEngine& operator=(const cFormatEngine&) = delete;

    void Run(const char* format)
    {
        const char* p = format;
        while (*p != '\0')
        {
            const char* percent = strchrnul(p, '%');
            mOutput.Append(p, static_cast<size_t>(percent - p));
            p = *percent == '%' ? Convert(percent + 1) : percent;
        }
    }

    void StoreIn(cIHBString& out) const { out.FromChar(mOutput.Data(), static_cast<uint32>(mOutput.Size())); }

private:
    // Handles one conversion; returns where the format text goes on.
    const char* Convert(const char* p)
    {
        sConversion conversion;
        while (ReadFlag(*p, conversion))
            ++p;
        if (*p == '%')
        {
            mOutput.Append('%');
            return p + 1;
        }
        p = ReadWidth(p, conversion);
        p = ReadPrecision(p, conversion);
        p = ReadSize(p, conversion.size);
        if (conversion.left)
            conversion.zero = false;
        return ConvertLetter(p, conversion);
    }

    const char* ReadWidth(const char* p, sConversion& conversion)
    {
        if (*p != '*')
            return IsDigit(*p) ? ReadDecimal(p, conversion.width) : p;
        conversion.width = va_arg(mArgs, int);
        return p + 1;
    }

    const char* ReadPrecision(const char* p, sConversion& conversion)
    {
        if (*p != '.')
            return p;
        ++p;
        if (*p == '*')
        {
            conversion.precision = va_arg(mArgs, int);
            ++p;
        }
        else if (IsDigit(*p))
            p = ReadDecimal(p, conversion.precision);
        if (conversion.precision < 0)
            conversion.precision = -1;
        return p;
    }

    // Unknown letters take no argument and give an empty body; the letter is
    // then read again as format text.
    const char* ConvertLetter(const char* p, const sConversion& conversion)
    {
        const char letter = *p;
        switch (letter)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            FormatInteger(conversion, letter);
            break;
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'G':
            FormatFloat(conversion, letter);
            break;
        case 'c':
            FormatCharacter(conversion);
            break;
        case 's':
            FormatText(conversion);
            break;
        case 'p':
            FormatPointer(conversion);
            break;
        case 'n':
            // Writing a count through a pointer from the argument list is how
            // format strings get exploited; it is taken and left alone.
            (void)va_arg(mArgs, int32*);
            break;
        default:
            Emit(conversion, sField{});
            return p;
        }
        return p + 1;
    }

    // The argument as its size reads it, widened to 64 bits: sign-extended
    // for signed letters, zero-extended for the others.
    int64 ReadInteger(eSize size, bool isSigned)
    {
        if (size == eSize::k64)
            return va_arg(mArgs, int64);
        const int32 value = va_arg(mArgs, int32);
        if (size == eSize::kShort)
            return isSigned ? int64(int16(value)) : int64(uint16(value));
        return isSigned ? int64(value) : int64(uint32(value));
    }

    static int Base(char letter) { return letter == 'o' ? 8 : (letter == 'x' || letter == 'X') ? 16 : 10; }

    static const char* AltPrefix(char letter)
    {
        switch (letter)
        {
        case 'x':
            return "0x";
        case 'X':
            return "0X";
        case 'o':
            return "0";
        default:
            return "";
        }
    }

    void FormatInteger(const sConversion& conversion, char letter)
    {
        const bool isSigned = letter == 'd' || letter == 'i';
        const int64 value = ReadInteger(conversion.size, isSigned);
        const bool negative = isSigned && value < 0;
        // Negating in unsigned arithmetic keeps the most negative value right.
        const uint64 magnitude = negative ? 0 - uint64(value) : uint64(value);
        char* digits = mNumber.Data();
        char* end = std::to_chars(digits, digits + mNumber.Capacity(), magnitude, Base(letter)).ptr;
        if (letter == 'X')
            std::transform(digits, end, digits,
                           [](char ch) { return ch >= 'a' ? static_cast<char>(ch - 'a' + 'A') : ch; });
        sField field;
        field.body = digits;
        field.length = static_cast<size_t>(end - digits);
        field.hasSign = isSigned;
        field.negative = negative;
        field.prefix = conversion.alt ? AltPrefix(letter) : "";
        field.zeros =
            std::max<int64>(std::min(conversion.precision, kMaxFieldLength) - int64(field.length), 0);
        Emit(conversion, field);
    }

    void FormatFloat(const sConversion& conversion, char letter)
    {
        double value = va_arg(mArgs, double);
        // Negative zero and NaN are not below zero: their sign, if any, comes
        // from the C library's text.
        const bool negative = value < 0;
        if (negative)
            value = -value;
        char format[8];
        char* f = format;
        *f++ = '%';
        if (conversion.alt)
            *f++ = '#';
        if (conversion.precision >= 0)
        {
            *f++ = '.';
            *f++ = '*';
        }
        *f++ = letter;
        *f = '\0';
        const size_t length =
            conversion.precision >= 0
                ? PrintNumber(format, std::min(conversion.precision, kMaxFieldLength), value)
                : PrintNumber(format, value);
        Emit(conversion, sField{mNumber.Data(), length, true, negative, "", 0});
    }

    void FormatPointer(const sConversion& conversion)
    {
        const size_t length = PrintNumber("%p", va_arg(mArgs, void*));
        Emit(conversion, sField{mNumber.Data(), length, false, false, "", 0});
    }

    // The C library's text in the number buffer, grown until all of it fits.
    size_t PrintNumber(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        int length = std::vsnprintf(mNumber.Data(), mNumber.Capacity(), format, args);
        va_end(args);
        if (length >= 0 && static_cast<size_t>(length) >= mNumber.Capacity())
        {
            mNumber.Reserve(static_cast<size_t>(length) + 1);
            va_start(args, format);
            length = std::vsnprintf(mNumber.Data(), mNumber.Capacity(), format, args);
            va_end(args);
        }
        return length > 0 ? static_cast<size_t>(length) : 0;
    }

    void FormatCharacter(const sConversion& conversion)
    {
        const char ch = static_cast<char>(va_arg(mArgs, int));
        Emit(conversion, sField{&ch, 1, false, false, "", 0});
    }

    void FormatText(const sConversion& conversion)
    {
        const char* text = va_arg(mArgs, const char*);
        if (text == nullptr)
            text = "(null)";
        const size_t length =
            conversion.precision < 0 ? std::strlen(text) : LengthOfCharacters(text, conversion.precision);
        Emit(conversion, sField{text, length, false, false, "", 0});
    }

    void Emit(const sConversion& conversion, const sField& field)
    {
        const char sign = !field.hasSign     ? '\0'
                          : field.negative   ? '-'
                          : conversion.plus  ? '+'
                          : conversion.space ? ' '
                                             : '\0';
        const size_t prefixLength = std::strlen(field.prefix);
        const size_t pad = Padding(conversion, field, prefixLength + (sign != '\0' ? 1 : 0));
        if (sign != '\0' && conversion.zero)
            mOutput.Append(sign);
        if (!conversion.left)
            mOutput.Append(pad, conversion.zero ? '0' : ' ');
        if (sign != '\0' && !conversion.zero)
            mOutput.Append(sign);
        mOutput.Append(field.prefix, prefixLength);
        mOutput.Append(static_cast<size_t>(field.zeros), '0');
        mOutput.Append(field.body, field.length);
        if (conversion.left)
            mOutput.Append(pad, ' ');
    }

    // Width counts characters, so the body is measured in UTF-8 characters.
    static size_t Padding(const sConversion& conversion, const sField& field, size_t extraCharacters)
    {
        if (conversion.width <= 0)
            return 0;
        const int64 characters =
            GetGlyphCountFromString(field.body, static_cast<uint32>(field.length), kUTF8Page) +
            extraCharacters;
        const int64 pad = std::min(conversion.width, kMaxFieldLength) - field.zeros - characters;
        return pad > 0 ? static_cast<size_t>(pad) : 0;
    }

    va_list mArgs;
    cStackString<char, 1024> mOutput;
    cStackString<char, 64> mNumber;
};
} // namespace

void JXVFormat(cIHBString& out, const char* format, va_list args)
{
    cFormatEngine engine(args);
    engine.Run(format);
    engine.StoreIn(out);
}
