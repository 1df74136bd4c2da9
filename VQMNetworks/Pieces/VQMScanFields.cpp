/*
 * Turns one line of text into typed fields in a single left-to-right pass. The free function at
 * the end drives a cursor over the text, checks the commas and hands each field kind to the
 * reader, which picks a base, gathers 64-bit digits, tests the range and narrows to 32 bits.
 * Nothing backtracks, so the first mismatch ends the scan.
 */
#include "VQMNetworks/Pieces/VQMScanFields.h"

#include <cctype>
#include <limits>

namespace
{
// Keeps a view, so the text must outlive the reader. A failed read may already have consumed
// characters.
class cFieldReader
{
public:
    explicit cFieldReader(std::string_view text) : mText(text) {}

    void SkipSpaces()
    {
        // The cast matters: isspace is undefined for a negative char.
        while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt])))
            ++mAt;
    }

    bool Take(char wanted)
    {
        if (mAt >= mText.size() || mText[mAt] != wanted)
            return false;
        ++mAt;
        return true;
    }

    bool ReadField(eScanField kind, tScannedField& out)
    {
        if (kind == eScanField::kName)
            return ReadName(out.mName);
        // The prefix must be lowercase, with nothing between its two characters.
        if (kind == eScanField::kHex32AfterPrefix && !(Take('0') && Take('x')))
            return false;
        SkipSpaces();
        const bool negative = Take('-');
        if (!negative)
            Take('+');
        // Chosen only after the sign is consumed, because BaseOf looks for the leading 0 at the
        // cursor.
        const int base = BaseOf(kind);
        uint64 magnitude = 0;
        if (!ReadDigits(base, magnitude) || !Fits(kind, magnitude, negative))
            return false;
        out.mNumber = base == 10 ? DecimalTarget(magnitude, negative) : HexTarget(magnitude, negative);
        return true;
    }

private:
    static int DigitValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        // 99 exceeds every base, so one comparison in HasDigitAt rejects non-digits.
        return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 99;
    }

    int BaseOf(eScanField kind) const
    {
        switch (kind)
        {
        case eScanField::kHex:
        case eScanField::kHex32AfterPrefix:
            return 16;
        case eScanField::kInteger32:
            // "0x1F" gives 16 and "017" gives 8; "0x" without a hexadecimal digit also gives 8, so
            // just its 0 is read.
            if (mAt < mText.size() && mText[mAt] == '0')
                return mAt + 1 < mText.size() && (mText[mAt + 1] == 'x' || mText[mAt + 1] == 'X') &&
                               HasDigitAt(mAt + 2, 16)
                           ? 16
                           : 8;
            return 10;
        default:
            return 10;
        }
    }

    static bool Fits(eScanField kind, uint64 magnitude, bool negative)
    {
        // 2^31, the magnitude of the lowest int32; the highest is one less.
        constexpr uint64 kSignedLimit = uint64(std::numeric_limits<int32>::max()) + 1;
        constexpr uint64 kUnsignedMax = std::numeric_limits<uint32>::max();
        switch (kind)
        {
        case eScanField::kHex32AfterPrefix:
            return magnitude <= kUnsignedMax;
        case eScanField::kInt32:
            return magnitude <= (negative ? kSignedLimit : kSignedLimit - 1);
        case eScanField::kInteger32:
            return magnitude <= (negative ? kSignedLimit : kUnsignedMax);
        default:
            return true;
        }
    }

    bool HasDigitAt(size_t at, int base) const { return at < mText.size() && DigitValue(mText[at]) < base; }

    // Saturates as the C library's conversions do; octal reads its leading 0
    // as a digit.
    bool ReadDigits(int base, uint64& value)
    {
        if (base == 16 && mAt + 1 < mText.size() && mText[mAt] == '0' &&
            (mText[mAt + 1] == 'x' || mText[mAt + 1] == 'X') && HasDigitAt(mAt + 2, 16))
            mAt += 2;
        if (!HasDigitAt(mAt, base))
            return false;
        constexpr uint64 kMax = std::numeric_limits<uint64>::max();
        for (; HasDigitAt(mAt, base); ++mAt)
        {
            const uint64 digit = uint64(DigitValue(mText[mAt]));
            // Tests before multiplying, so nothing wraps. Once saturated the value stays there
            // while the remaining digits are still consumed, leaving the cursor at the comma.
            value = value > (kMax - digit) / uint64(base) ? kMax : value * uint64(base) + digit;
        }
        return true;
    }

    static uint32 HexTarget(uint64 magnitude, bool negative)
    {
        // Keeps the low 32 bits: "-1" becomes 0xFFFFFFFF.
        return uint32(negative ? 0 - magnitude : magnitude);
    }

    static uint32 DecimalTarget(uint64 magnitude, bool negative)
    {
        // Clamps to the int64 range before keeping the low 32 bits: 4294967297 gives 1, a huge
        // positive 0xFFFFFFFF, a huge negative 0.
        constexpr uint64 kMaxPositive = uint64(std::numeric_limits<int64>::max());
        if (negative)
            return magnitude > kMaxPositive ? uint32(0) : uint32(0 - magnitude);
        return uint32(magnitude > kMaxPositive ? kMaxPositive : magnitude);
    }

    bool ReadName(std::string& name)
    {
        const size_t start = mAt;
        // The rest of an overlong name stays unread, so the next comma check fails.
        while (mAt < mText.size() && mAt - start < kScanNameWidth && mText[mAt] != ',' && mText[mAt] != ' ')
            ++mAt;
        name.assign(mText.substr(start, mAt - start));
        return mAt > start;
    }

    std::string_view mText;
    size_t mAt = 0;
};
} // namespace

size_t VQMScanFields(std::string_view text, std::span<const eScanField> kinds, std::span<tScannedField> out)
{
    cFieldReader reader(text);
    reader.SkipSpaces();
    size_t count = 0;
    for (; count < kinds.size() && count < out.size(); ++count)
    {
        if (count > 0)
        {
            reader.SkipSpaces();
            if (!reader.Take(','))
                break;
            reader.SkipSpaces();
        }
        // A failed field is not counted: "5,,7" read as three decimals returns 1. Text after the
        // last field is ignored.
        if (!reader.ReadField(kinds[count], out[count]))
            break;
    }
    return count;
}
