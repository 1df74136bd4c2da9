/*
 * Decodes the fixed header of a Targa image and decides from its fields whether the image is of a
 * supported kind and size.
 */
#include "HBFrame/Persist/cHBTargaHeader.h"

#include "HBFrame/Jaxell/Types/HBImageLimits.h"

namespace
{
uint16 Targa16At(const uint8* bytes, uint32 offset)
{
    // The low byte comes first: 0x80, 0x02 gives 0x0280, which is 640.
    return uint16(bytes[offset] | bytes[offset + 1] << 8);
}
} // namespace

cHBTargaHeader cHBTargaHeader::Parse(const uint8* bytes)
{
    // The caller must supply at least kSize bytes. Fields are read singly because the stored form
    // has no padding: colorMapStart lies at odd offset 3.
    cHBTargaHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.colorMapStart = Targa16At(bytes, 3);
    header.colorMapLength = Targa16At(bytes, 5);
    header.colorMapEntryBits = bytes[7];
    header.xOrigin = Targa16At(bytes, 8);
    header.yOrigin = Targa16At(bytes, 10);
    header.width = Targa16At(bytes, 12);
    header.height = Targa16At(bytes, 14);
    header.pixelBits = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

bool cHBTargaHeader::IsReadable() const
{
    if (imageType != kTypeTrueColor && imageType != kTypeRunLengthTrueColor)
        return false;
    // Bits round up to whole bytes: 15 gives 2 and passes, 8 gives 1 and fails.
    const uint32 pixelBytes = PixelBytes();
    return pixelBytes >= 2 && pixelBytes <= 4 && width > 0 && height > 0 && IsImageSizeAllowed(width, height);
}
