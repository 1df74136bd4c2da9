#include "HBFrame/Jaxell/Text/JXHexText.h"

namespace
{
constexpr char kDigits[] = "0123456789ABCDEF";

// The value of a hexadecimal digit; anything else counts as 0 and clears ok.
uint8 DigitValue(char c, bool& ok)
{
    if (c >= '0' && c <= '9')
        return uint8(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return uint8(c - 'a' + 10);
    ok = false;
    return 0;
}
} // namespace

void ConvertBinaryDataToASCIIArray(const uint8* data, uint32 count, char* out)
{
    for (uint32 i = 0; i < count; ++i)
    {
        *out++ = kDigits[data[i] >> 4];
        *out++ = kDigits[data[i] & 0x0F];
    }
    *out = '\0';
}

bool ConvertASCIIArrayToBinaryData(const char* text, uint32 length, uint8* out)
{
    bool ok = true;
    for (uint64 i = 0; i < length; i += 2)
    {
        const uint8 high = DigitValue(text[i], ok);
        const uint8 low = i + 1 < length ? DigitValue(text[i + 1], ok) : DigitValue('\0', ok);
        *out++ = uint8(high << 4 | low);
    }
    return ok;
}
