#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBPersistDBSerialRecord;

// The record forms both buffer resource factories read and write: a pixel
// block (version 1 raw, version 2 ref-pack compressed) after a header of
// version, block size, width, height and colour type code; and plain
// 32-bit pixel values stored through SetPixel.
namespace nHBPixelBlock
{
constexpr uint32 kRaw = 1;
constexpr uint32 kCompressed = 2;

// 1, 2 or 4 bytes for the codes of 8-, 16- and 32-bit colour types, else 0.
uint32 BytesPerPixelOfCode(int32 code);

// Reads width, height and colour type code, then the block of blockSize
// bytes, into the buffer (shut down first), which ends in the record's
// colour type. False for sizes that disagree with the block.
bool Read(cIHBPersistDBSerialRecord& record, uint32 version, uint32 blockSize, cIHBBuffer& buffer);
// The header and the block; false at the first write that fails.
bool Write(cIHBBuffer& buffer, cIHBPersistDBSerialRecord& record, bool compress);
// width × height values, row by row from the top, into the buffer (shut
// down first) initialised with the colour type code.
bool ReadPixelValues(cIHBPersistDBSerialRecord& record, uint32 width, uint32 height, int32 code,
                     cIHBBuffer& buffer);
} // namespace nHBPixelBlock
