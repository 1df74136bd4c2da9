#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapeEntry.h"

#include <vector>

// The entries of a shape file being written, one per frame in frame order.
struct ShapeList
{
    // The entries in use; the writer works on the first count.
    int32 count = 0;
    std::vector<ShapeEntry> entries;
};

// Record codes, record flags and the bits of the flags word F.
constexpr uint32 kShapeFlagAlways = 0x1;
constexpr uint32 kShapeFlagCompressed = 0x2;
constexpr uint32 kShapeFlagSwizzled = 0x4000;
constexpr uint32 kShapeFlagCubeMap = 0x100;
constexpr int kShapeMipmapShift = 20;

constexpr uint32 kShapeFNoPalette = 0x1;
constexpr uint32 kShapeFPaletteOnly = 0x2;
constexpr uint32 kShapeFNoPointList = 0x4;
constexpr uint32 kShapeFNoComment = 0x8;
constexpr uint32 kShapeFNoMipmapMerge = 0x200;
constexpr uint32 kShapeFSwizzle = 0x2000;
constexpr uint32 kShapeFCubeMap = 0x40000;
constexpr uint32 kShapeFKeepDXTStream = 0x100000;
constexpr uint32 kShapeFAttachment = 0x200000;
constexpr uint32 kShapeFExtendedFormats = 0x400000;

constexpr int kShapeVariant = 2;
constexpr uint32 kShapeHeaderBytes = 32;
constexpr uint32 kShapeShortHeaderBytes = 16;
constexpr uint32 kShapeFileMagic = 0x53687046; // "ShpF"

// A new list with room for frames cleared entries, or null.
ShapeList* SHPWNewShapes(int frames);
// Frees every record and name of every entry, and the list.
void SHPWFreeShapes(ShapeList* list);

// Builds the records of one frame into entry index (layout variant 2). 1 on
// success, also for a palette-only entry; 0 when the image record could not
// be made (the entry keeps its other records).
int SHPWAddShape(ShapeList* list, const GINFO* info, const char* pixels, int pitch, int index, int variant,
                 int ignored);

// Merges mipmap levels, reorders cube faces, lays out and writes the file
// with a container header and directory. Alignments are masks. 1 when every
// write completed.
int SHPWWriteShapeFile(GSTREAM* stream, ShapeList* list, int variant, int chunked, int withDirectory,
                       uint32 magic, int dataAlign, int recordAlign, int ignoredAlign, int mipAlign,
                       int packedAlign);
