#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <optional>

namespace
{
constexpr auto kBlitLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget;

struct cRGB
{
    uint8 red = 0, green = 0, blue = 0;
};

// Takes the buffer's colour key off, remembering its colour.
std::optional<cRGB> TakeTransparentColor(cIHBBuffer* buffer)
{
    uint32 key = 0;
    if (!buffer->GetTransparentColor(key))
        return std::nullopt;
    cRGB color;
    buffer->ConvertNativeValueToRGB(key, color.red, color.green, color.blue);
    buffer->RemoveTransparency();
    return color;
}

void GiveTransparentColor(cIHBBuffer* buffer, const std::optional<cRGB>& color)
{
    if (color)
        buffer->SetTransparency(buffer->ConvertRGBValueToNative(color->red, color->green, color->blue));
}
} // namespace

uint32 BitDepthOfColorType(cHBBufferColorType::eColorType type)
{
    switch (type)
    {
    case cHBBufferColorType::kColorType8Bit:
        return 8;
    case cHBBufferColorType::kColorTypeScreen16:
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType565:
    case cHBBufferColorType::kColorType1555:
    case cHBBufferColorType::kColorType4444:
        return 16;
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return 32;
    default:
        return 0;
    }
}

cHBBufferColorType ColorTypeWithDepth(cHBBufferColorType::eColorType type)
{
    return {type, BitDepthOfColorType(type)};
}

bool CopyWholeBuffer(cIHBBuffer* destination, cIHBBuffer* source)
{
    if (!destination->Lock(kBlitLock))
        return false;
    const cJXRect& area = source->GetBufferArea();
    const bool copied = destination->Blt(source, area, area, nullptr);
    destination->Unlock(kBlitLock);
    return copied;
}

cJXAutoRefCount<cIHBBuffer> CreateMemoryBuffer()
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cHBBuffer::kCLSID, cIHBBuffer::kIID, buffer.AsPPVoidParam());
    // The memory buffer is this library's own class: when the registry has
    // no replacement for it (the drawing director not started yet), make it.
    if (!buffer)
        buffer = static_cast<cIHBBuffer*>(new cHBBuffer);
    return buffer;
}

cJXAutoRefCount<cIHBBuffer> CopyBufferWithoutKey(cIHBBuffer* source, cHBBufferColorType type)
{
    cJXAutoRefCount<cIHBBuffer> copy = CreateMemoryBuffer();
    if (!copy || !copy->Init(source->Width(), source->Height(), type))
        return {};
    // Off only while the pixels are copied, so that those of the key's
    // colour are copied too.
    const std::optional<cRGB> transparent = TakeTransparentColor(source);
    const bool copied = CopyWholeBuffer(copy, source);
    GiveTransparentColor(source, transparent);
    return copied ? copy : cJXAutoRefCount<cIHBBuffer>();
}

bool ConvertBufferFromFormatToFormat(cIHBBuffer* buffer, cHBBufferColorType::eColorType type)
{
    if (buffer->GetColorType().type == type)
        return true;
    const uint32 width = buffer->Width();
    const uint32 height = buffer->Height();
    const std::optional<cRGB> transparent = TakeTransparentColor(buffer);
    cJXAutoRefCount<cIHBBuffer> copy = CreateMemoryBuffer();
    // A copy that cannot be made (or a type the blitters do not cover)
    // leaves the buffer as it was, colour key included.
    if (!copy || !copy->Init(width, height, ColorTypeWithDepth(type)) || !CopyWholeBuffer(copy, buffer))
    {
        GiveTransparentColor(buffer, transparent);
        return false;
    }
    buffer->Shutdown();
    if (!buffer->Init(width, height, ColorTypeWithDepth(type)) || !CopyWholeBuffer(buffer, copy))
        return false;
    GiveTransparentColor(buffer, transparent);
    return true;
}
