/*
 * Copies text between cJXString and the standard strings with explicit lengths, one output element
 * for each input element; the wide input form builds narrow bytes first and passes them through
 * CharStringToJXString.
 */
#include "HBFrame/Jaxell/Text/JXStringConversion.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

void CharStringToJXString(const std::string& text, cJXString& out)
{
    out.FromChar(text.data(), static_cast<uint32>(text.size()));
}

void JXStringToCharString(const cJXString& s, std::string& out)
{
    out.assign(s.Data(), s.Strlen());
}

void WideStringToJXString(const std::basic_string<uint16>& wide, cJXString& out)
{
    std::string bytes;
    bytes.reserve(wide.size());
    for (const uint16 unit : wide)
        bytes.push_back(unit <= 0x7F ? static_cast<char>(unit) : '?');
    CharStringToJXString(bytes, out);
}

void JXStringToWideString(const cJXString& s, std::basic_string<uint16>& out)
{
    out.clear();
    out.reserve(s.Strlen());
    const char* bytes = s.Data();
    // The step through int8 makes the sign extension independent of whether char is signed: byte
    // 0xE9 becomes 0xFFE9.
    for (uint32 i = 0; i < s.Strlen(); ++i)
        out.push_back(static_cast<uint16>(static_cast<int8>(bytes[i])));
}
