#include "VQMAutomata/Helpers/VQMHexFromVariant.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cctype>

namespace
{
bool IsTextVariant(const cIHBVariant& value)
{
    const uint16 type = value.GetType();
    const uint16 element = type & ~tagJXVariant::kVoid;
    return (type & tagJXVariant::kVoid) &&
           (element == tagJXVariant::kChar || element == tagJXVariant::kJXChar);
}
} // namespace

uint32 VQMHexFromText(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    uint32 number = 0;
    for (int digit = JXHexDigitValue(*text); digit >= 0; digit = JXHexDigitValue(*++text))
        number = (number << 4) | uint32(digit);
    return number;
}

uint32 VQMHexFromVariant(const cIHBVariant& value)
{
    if (IsTextVariant(value))
    {
        cJXString text;
        value.GetValString(text);
        return VQMHexFromText(text.ToChar());
    }
    uint32 number = 0;
    return value.GetValUint32(number) ? number : 0;
}
