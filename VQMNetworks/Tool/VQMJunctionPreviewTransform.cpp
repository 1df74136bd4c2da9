/*
 * Turns a piece's quarter turns and flip into a rotation about the y axis, with the mirroring
 * folded into the matrix.
 */
#include "VQMNetworks/Tool/VQMJunctionPreviewTransform.h"

#include <cmath>
#include <numbers>

namespace nVQMNetworks
{
namespace
{
constexpr uint8 kJunctionPlacedChangeCount = 2;
} // namespace

cQ3DTransform JunctionPreviewTransform(const cIntPiece& piece, float x, float y, float z)
{
    const float angle = float(piece.mRotation) * -std::numbers::pi_v<float> / 2;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float flip = piece.mFlip ? -1.0f : 1.0f;
    cQ3DTransform transform;
    // Rotation 1 unflipped has c = 0 and s = -1, giving rows (0, 0, -1), (0, 1, 0), (1, 0, 0); a
    // flip negates only the first.
    transform.rotation = {{{flip * c, 0, flip * s}, {0, 1, 0}, {-s, 0, c}}};
    transform.translation.SetValues(x, y, z);
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kRotation;
    transform.changeCounter = kJunctionPlacedChangeCount;
    return transform;
}
} // namespace nVQMNetworks
