/*
 * Rounds fractional cell bounds and builds the matrices that place overlay textures. Since
 * positions are row vectors, translations sit in row 3, and in a product the left matrix acts
 * first.
 */
#include "VQM000App/TerrainView/TRNOverlayGeometry.h"

#include <algorithm>
#include <cmath>

int32 TRNCellEdge(float cells)
{
    constexpr float kLimit = 1 << 30;
    // NaN is caught first because clamp lets it through and its conversion to an integer is
    // undefined.
    return std::isnan(cells) ? 0 : int32(std::clamp(cells, -kLimit, kLimit));
}

cJXRect TRNCellsCovering(float x1, float z1, float x2, float z2)
{
    // Cells covered only in part count as well: 2.3 to 4.1 becomes 2 to 5.
    return {TRNCellEdge(std::floor(x1)), TRNCellEdge(std::floor(z1)), TRNCellEdge(std::ceil(x2)),
            TRNCellEdge(std::ceil(z2))};
}

cQ3DMatrix4 TRNIdentityMatrix()
{
    cQ3DMatrix4 identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    return identity;
}

cQ3DMatrix4 TRNInverseMatrix(const cQ3DMatrix4& matrix)
{
    const cQ3DMatrix4 signedMinors = cofactors(matrix);
    float determinant = 0.0f;
    for (int j = 0; j < 4; ++j)
        determinant += matrix.m[0][j] * signedMinors.m[0][j];
    // Dividing by such a determinant would fill the result with infinities or NaN.
    if (determinant == 0.0f || !std::isfinite(determinant))
        return TRNIdentityMatrix();
    cQ3DMatrix4 inverse;
    // The indices of the signed minors are swapped because the inverse uses their transpose.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            inverse.m[i][j] = signedMinors.m[j][i] / determinant;
    return inverse;
}

cQ3DMatrix4 TRNDecalMappingMatrix(float x, float z, float w, float h, float uRepeat, float vRepeat,
                                  float uOffset, float vOffset)
{
    // A decal without extent maps everything to its offset.
    const float uScale = w != 0.0f ? uRepeat / w : 0.0f;
    const float vScale = h != 0.0f ? vRepeat / h : 0.0f;
    cQ3DMatrix4 mapping;
    mapping.m[0][0] = uScale;
    // With w = 4, x = 10, one repeat and no offset, the edges 8 and 12 map to 0 and 1. v is taken
    // from world z through row 2, and height plays no part.
    mapping.m[3][0] = (w / 2 - x) * uScale + uOffset;
    mapping.m[2][1] = vScale;
    mapping.m[3][1] = (h / 2 - z) * vScale + vOffset;
    mapping.m[3][3] = 1.0f;
    return mapping;
}

cQ3DMatrix4 TRNRotationAboutMatrix(float x, float z, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    cQ3DMatrix4 rotation = TRNIdentityMatrix();
    rotation.m[0][0] = c;
    rotation.m[2][0] = -s;
    // The translation cancels what the turn does to the centre, so (x, z) maps to itself. A
    // positive angle turns +x towards +z.
    rotation.m[3][0] = x - x * c + z * s;
    rotation.m[0][2] = s;
    rotation.m[2][2] = c;
    rotation.m[3][2] = z - x * s - z * c;
    return rotation;
}

cQ3DMatrix4 TRNMiddleHalfMatrix(float uMin, float uSpan, float vMin, float vSpan)
{
    const float uScale = uSpan != 0.0f ? 0.5f / uSpan : 0.0f;
    const float vScale = vSpan != 0.0f ? 0.5f / vSpan : 0.0f;
    cQ3DMatrix4 middle = TRNIdentityMatrix();
    middle.m[0][0] = uScale;
    // For uMin = 2 and uSpan = 4 the scale is 0.125, so 2 maps to 0.25 and 6 to 0.75.
    middle.m[3][0] = 0.25f - uMin * uScale;
    middle.m[1][1] = vScale;
    middle.m[3][1] = 0.25f - vMin * vScale;
    return middle;
}
