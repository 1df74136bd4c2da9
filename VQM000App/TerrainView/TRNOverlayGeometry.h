#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cQ3DMatrix4.h"

// A whole number of cells as a rectangle edge; values far outside any
// terrain are held at +-2^30 so that they stay representable.
int32 TRNCellEdge(float cells);
// The cells that cover a rectangle given in fractional cells.
cJXRect TRNCellsCovering(float x1, float z1, float x2, float z2);

// Texture matrices of the terrain overlays. All act on row vectors: a world
// position (x, y, z, 1) times the matrix gives (u, v, r, q).

cQ3DMatrix4 TRNIdentityMatrix();
// The inverse through the cofactors; the identity for a singular matrix.
cQ3DMatrix4 TRNInverseMatrix(const cQ3DMatrix4& matrix);
// A rectangle of width w along x and depth h along z, centred on (x, z),
// mapped onto [uOffset, uOffset + uRepeat] by [vOffset, vOffset + vRepeat].
cQ3DMatrix4 TRNDecalMappingMatrix(float x, float z, float w, float h, float uRepeat, float vRepeat,
                                  float uOffset, float vOffset);
// Turns positions about (x, z) by the angle in radians.
cQ3DMatrix4 TRNRotationAboutMatrix(float x, float z, float angle);
// Moves texture coordinates from [uMin, uMin + uSpan] by [vMin, vMin + vSpan]
// into the middle half of the texture, [0.25, 0.75] both ways. A span of 0
// gives the middle itself.
cQ3DMatrix4 TRNMiddleHalfMatrix(float uMin, float uSpan, float vMin, float vSpan);
