#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <cstdint>
#include <cstdio>

namespace
{
const cIHBVariant* FirstOfType(const cHBScriptParameterList& parameters, uint32 keyword, uint16 type)
{
    for (const cHBScriptParameter& parameter : parameters)
        if (parameter.mID == keyword && parameter.mpValue && parameter.mpValue->GetType() == type)
            return parameter.mpValue;
    return nullptr;
}

// The keyword's text scanned with the pattern; true only when every
// conversion of the pattern was filled, so that nothing is read undefined.
template <class... tOut>
bool ScanProperty(const cHBScriptParameterList& parameters, uint32 keyword, const char* pattern, tOut*... out)
{
    cJXString text;
    if (!GetPropertyString(parameters, keyword, text))
        return false;
    return std::sscanf(text.Data(), pattern, out...) == int(sizeof...(tOut));
}

// The tag reader takes only words that start with a digit for numbers, so a
// negative number, as the layout writer writes one, arrives as the text
// "-" and decimal digits: read it as the 32-bit number it names.
bool ReadNegativeNumber(const cIHBVariant& value, uint32& out)
{
    cJXString text;
    if (value.GetType() != kScriptTextType || !value.GetValString(text) || text.Strlen() < 2 ||
        text.Data()[0] != '-')
        return false;
    int64 number = 0;
    for (uint32 at = 1; at < text.Strlen(); ++at)
    {
        const char digit = text.Data()[at];
        if (digit < '0' || digit > '9')
            return false;
        number = number * 10 - (digit - '0');
        if (number < INT32_MIN)
            return false;
    }
    out = uint32(int32(number));
    return true;
}

bool ReadNumber(const cIHBVariant* value, uint32& out)
{
    if (!value)
        return false;
    if (value->GetType() != kScriptUint32Type)
        return ReadNegativeNumber(*value, out);
    out = value->AsUint32();
    return true;
}
} // namespace

bool GetPropertyUint32(const cHBScriptParameterList& parameters, uint32 keyword, uint32& out)
{
    for (const cHBScriptParameter& parameter : parameters)
        if (parameter.mID == keyword && ReadNumber(parameter.mpValue, out))
            return true;
    return false;
}

bool GetPropertySint32(const cHBScriptParameterList& parameters, uint32 keyword, int32& out)
{
    uint32 number = 0;
    if (!GetPropertyUint32(parameters, keyword, number))
        return false;
    out = int32(number);
    return true;
}

bool GetPropertyString(const cHBScriptParameterList& parameters, uint32 keyword, cJXString& out)
{
    out.Resize(0);
    const cIHBVariant* value = FirstOfType(parameters, keyword, kScriptTextType);
    return value && value->GetValString(out);
}

bool GetPropertyCoords(const cHBScriptParameterList& parameters, uint32 keyword, int32& x, int32& y)
{
    int readX = 0;
    int readY = 0;
    if (!ScanProperty(parameters, keyword, "(%d,%d)", &readX, &readY))
        return false;
    x = readX;
    y = readY;
    return true;
}

bool GetPropertyColor(const cHBScriptParameterList& parameters, uint32 keyword, uint8& red, uint8& green,
                      uint8& blue)
{
    int readRed = 0;
    int readGreen = 0;
    int readBlue = 0;
    if (!ScanProperty(parameters, keyword, "(%d,%d,%d)", &readRed, &readGreen, &readBlue))
        return false;
    red = uint8(readRed);
    green = uint8(readGreen);
    blue = uint8(readBlue);
    return true;
}

namespace
{
bool ScanRect(const cHBScriptParameterList& parameters, uint32 keyword, const char* pattern, cJXRect& out)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!ScanProperty(parameters, keyword, pattern, &left, &top, &right, &bottom))
        return false;
    out = cJXRect{left, top, right, bottom};
    return true;
}
} // namespace

bool GetPropertyArea(const cHBScriptParameterList& parameters, uint32 keyword, cJXRect& out)
{
    return ScanRect(parameters, keyword, "( %d, %d, %d, %d)", out);
}

bool GetPropertyRect(const cHBScriptParameterList& parameters, uint32 keyword, cJXRect& out)
{
    return ScanRect(parameters, keyword, "(%d,%d,%d,%d)", out);
}

bool GetPropertyGroupInstance(const cHBScriptParameterList& parameters, uint32 keyword, uint32& group,
                              uint32& instance)
{
    unsigned int readGroup = 0;
    unsigned int readInstance = 0;
    if (!ScanProperty(parameters, keyword, "{%x,%x}", &readGroup, &readInstance))
        return false;
    group = readGroup;
    instance = readInstance;
    return true;
}

bool HasProperty(const cHBScriptParameterList& parameters, uint32 keyword)
{
    for (const cHBScriptParameter& parameter : parameters)
        if (parameter.mID == keyword)
            return true;
    return false;
}
