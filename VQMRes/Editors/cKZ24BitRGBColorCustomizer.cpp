/*
 * Treats an array of unsigned bytes as a colour, writing its first three channels as text and
 * accepting it for storage when it has exactly three.
 */
#include "VQMRes/Editors/cKZ24BitRGBColorCustomizer.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

namespace
{
constexpr uint16 kRGBValueType = 0x8002;
constexpr uint32 kRGBChannels = 3;
} // namespace

bool cKZ24BitRGBColorCustomizer::GetPropertyValueString(uint32, const cIHBVariant& value, cIHBString& text)
{
    const uint8* channels = value.GetType() == kRGBValueType ? value.RefUint8() : nullptr;
    // Bytes 10, 20, 30, 40 still show as "Color: R:10 G:20 B:30", although ValueIsValid refuses
    // four bytes.
    if (!channels || value.GetCount() < kRGBChannels)
        return false;
    text.Sprintf("Color: R:%d G:%d B:%d", channels[0], channels[1], channels[2]);
    return true;
}

bool cKZ24BitRGBColorCustomizer::ValueIsValid(uint32, const cIHBVariant& value)
{
    return value.GetType() == kRGBValueType && value.GetCount() == kRGBChannels;
}
