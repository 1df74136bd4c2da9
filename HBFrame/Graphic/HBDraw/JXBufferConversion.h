#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBBuffer;

// The bit depth that goes with a colour type: 8, 16 or 32, and 0 for a
// type that names no pixel layout.
uint32 BitDepthOfColorType(cHBBufferColorType::eColorType type);
cHBBufferColorType ColorTypeWithDepth(cHBBufferColorType::eColorType type);

// A new, uninitialised memory buffer from the class registry, or made here
// when there is no registry or it does not know the class.
cJXAutoRefCount<cIHBBuffer> CreateMemoryBuffer();

// Copies all of the source into the destination, which must be as large,
// under the destination's copy lock. False when the lock or the copy failed.
bool CopyWholeBuffer(cIHBBuffer* destination, cIHBBuffer* source);

// A new memory buffer of the type holding the source's picture, without a
// transparent colour; null when it cannot be made. The source keeps its
// colour key: other holders may share it.
cJXAutoRefCount<cIHBBuffer> CopyBufferWithoutKey(cIHBBuffer* source, cHBBufferColorType type);

// Turns the buffer's pixels into another colour type in place, keeping its
// size, its picture and its transparent colour. False when the buffer
// cannot be converted; it then keeps its pixels.
bool ConvertBufferFromFormatToFormat(cIHBBuffer* buffer, cHBBufferColorType::eColorType type);
