#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Converts rectangles of packed RGB pixels between two formats by table:
// each source byte position has a table giving its share of the destination
// pixel, so a pixel costs at most four look-ups and additions.
class cJXRGBColorConverter
{
public:
    struct Format
    {
        uint32 bitsPerPixel = 0;
        uint32 alphaMask = 0;
        uint32 redMask = 0;
        uint32 greenMask = 0;
        uint32 blueMask = 0;

        bool operator==(const Format&) const = default;

        // The layout of a buffer colour type; all zero for types that are
        // not packed RGB.
        static Format FromColorType(cHBBufferColorType::eColorType type);
    };

    cJXRGBColorConverter(const Format& to, const Format& from);

    // Rebuilds the tables, unless the converter already has this pair.
    void SetFormats(const Format& to, const Format& from);
    // Strides are in bytes and may be negative. Pixels of other than 2, 3
    // or 4 bytes on either side convert nothing.
    void Convert(void* destination, int destinationStride, const void* source, int sourceStride, uint32 width,
                 uint32 height) const;

private:
    void BuildTables();

    Format mTo;
    Format mFrom;
    uint32 mTables[4][256] = {};
    uint32 mSourceBytes = 0;
    uint32 mDestinationBytes = 0;
};
