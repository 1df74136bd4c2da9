#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cDXTextureFormatInfo.h"

#include <vector>

namespace nKGLDX7
{
constexpr uint32 kInternalFormatCount = 8;

// Chooses for each of the driver's internal texture formats the advertised
// format that serves it best: the compressed formats take their own block
// format when the device has it; otherwise formats are ranked by how close
// their colour and alpha bits come to the wanted ones, alpha first. An entry
// stays empty when nothing is advertised.
void Init_PopulateInternalFormatTable(const std::vector<cDXTextureFormatInfo>& advertised,
                                      cDXTextureFormatInfo (&table)[kInternalFormatCount]);
} // namespace nKGLDX7
