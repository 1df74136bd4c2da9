#include "VQMAdvisors/Tutorial/cTutorialString.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kTextKeyPrefix = "text@";
constexpr size_t kTextKeyPrefixLength = 5;
constexpr size_t kWrittenHexDigits = 8;

size_t LeadingHexDigits(const char* text)
{
    return std::strspn(text, "0123456789abcdefABCDEF");
}

// At most eight digits are read; what follows them does not count.
bool ReadInstanceHex(const char* digits, uint32& out)
{
    const size_t length = std::min(LeadingHexDigits(digits), kWrittenHexDigits);
    if (length == 0)
        return false;
    out = uint32(std::strtoul(std::string(digits, length).c_str(), nullptr, 16));
    return true;
}

bool ReadInstanceDecimal(const char* digits, uint32& out)
{
    char* end = nullptr;
    const bool negative = digits[0] == '-';
    const char* start = negative || digits[0] == '+' ? digits + 1 : digits;
    if (*start < '0' || *start > '9')
        return false;
    const unsigned long long value = std::strtoull(start, &end, 10);
    out = negative ? uint32(0u - uint32(value)) : uint32(value);
    return true;
}
} // namespace

void cTutorialString::FromScriptText(const char* text)
{
    SetKey(cHBPersistResourceKey{kTextType, kTextGroup, InstanceFromScriptText(text)});
}

void cTutorialString::FromScriptText(const char* text, int)
{
    FromScriptText(text);
}

// The forms are tried in order: "0x" and hexadecimal digits, eight bare
// hexadecimal digits, then a decimal number; anything else names 0.
uint32 cTutorialString::InstanceFromScriptText(const char* text)
{
    uint32 instance = 0;
    if (!text || std::strncmp(text, kTextKeyPrefix, kTextKeyPrefixLength) != 0)
        return 0;
    const char* value = text + kTextKeyPrefixLength;
    if (value[0] == '0' && (value[1] == 'x' || value[1] == 'X') && ReadInstanceHex(value + 2, instance))
        return instance;
    // Bare digits are hexadecimal only in the eight-digit form the game
    // writes, so that "text@42" names 42 as "text@0x0000002A" does.
    if (LeadingHexDigits(value) == kWrittenHexDigits && ReadInstanceHex(value, instance))
        return instance;
    if (ReadInstanceDecimal(value, instance))
        return instance;
    return 0;
}
