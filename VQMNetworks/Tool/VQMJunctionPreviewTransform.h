#pragma once
#include "Q3DLib/cQ3DTransform.h"
#include "VQMNetworks/Rules/cIntPiece.h"

namespace nVQMNetworks
{
// Where a junction's preview effect stands: at (x, y, z) in city metres,
// turned like the junction's piece and mirrored along x when it is flipped.
cQ3DTransform JunctionPreviewTransform(const cIntPiece& piece, float x, float y, float z);
} // namespace nVQMNetworks
