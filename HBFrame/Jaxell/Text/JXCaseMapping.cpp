/*
 * Changes the case of a zero-terminated text in place, one byte at a time, following the C
 * library's current locale.
 */
#include "HBFrame/Jaxell/Text/JXCaseMapping.h"

#include <cctype>

namespace
{
template <typename tMap> char* MapBytes(char* text, tMap map)
{
    for (char* byte = text; *byte != '\0'; ++byte)
        *byte = static_cast<char>(map(static_cast<unsigned char>(*byte)));
    return text;
}
} // namespace

char* JXStruprAImp(char* text)
{
    return MapBytes(text, [](unsigned char byte) { return std::toupper(byte); });
}

char* JXStrlwrAImp(char* text)
{
    return MapBytes(text, [](unsigned char byte) { return std::tolower(byte); });
}
