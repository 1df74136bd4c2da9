// Arbitrary bytes typed into a sign and pasted into it: the first byte
// splits the input into keystrokes and a paste, and picks where a
// backspace falls. Whatever arrives, the sign's text stays well-formed
// UTF-8 of at most 33 characters, and a paste never shortens it.
#include "VQM000App/CityView/cVQMSignTextEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
// The length of the well-formed UTF-8 character at text, by the table of
// RFC 3629; 0 when none starts there.
size_t SignFuzzCharacterLength(const uint8_t* text, size_t length)
{
    const uint8_t lead = text[0];
    if (lead < 0x80)
        return 1;
    size_t size = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (size == 0 || size > length || text[1] < low || text[1] > high)
        return 0;
    for (size_t i = 2; i < size; ++i)
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    return size;
}

void CheckSignText(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    uint32_t characters = 0;
    for (size_t place = 0; place < text.size(); ++characters)
    {
        const size_t length = SignFuzzCharacterLength(bytes + place, text.size() - place);
        FuzzRequire(length != 0);
        place += length;
    }
    FuzzRequire(characters <= cVQMSignTextEntry::kMaxCharacters);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t typed = std::min<size_t>(data[0], rest.size());
    cVQMSignTextEntry entry;
    for (size_t i = 0; i < typed; ++i)
    {
        if (rest[i] == cVQMSignTextEntry::kBackspace)
            entry.Backspace();
        else
            entry.TypeByte(rest[i]);
        CheckSignText(entry.Text());
    }
    const std::string before = entry.Text();
    entry.Append(rest.substr(typed));
    CheckSignText(entry.Text());
    FuzzRequire(entry.Text().compare(0, before.size(), before) == 0);
    entry.Revert();
    CheckSignText(entry.Text());
    return 0;
}
