/*
 * Copies texel rows that need no conversion; the byte and 4-byte entry points differ only in the
 * row length they pass on.
 */
#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"

namespace nsTexelOp
{
void CopyRows(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch,
              uint32 rowBytes, uint32 height)
{
    if (height == 0 || rowBytes == 0)
        return;
    // Equal pitches are not enough: they must also equal rowBytes, or a single copy would run over
    // the padding between rows. Padded images go row by row, which leaves the destination's
    // padding bytes as they were.
    if (destinationPitch == sourcePitch && uint32(sourcePitch) == rowBytes)
    {
        std::memcpy(destination, source, size_t(rowBytes) * height);
        return;
    }
    for (uint32 row = height; row-- > 0;)
        std::memcpy(static_cast<uint8*>(destination) + int64(row) * destinationPitch,
                    static_cast<const uint8*>(source) + int64(row) * sourcePitch, rowBytes);
}

void Copy_1UB(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch, uint32 width,
              uint32 height)
{
    CopyRows(destination, source, destinationPitch, sourcePitch, width, height);
}

void Copy_4UB(void* destination, const void* source, int32 destinationPitch, int32 sourcePitch, uint32 width,
              uint32 height)
{
    CopyRows(destination, source, destinationPitch, sourcePitch, width * 4, height);
}
} // namespace nsTexelOp
