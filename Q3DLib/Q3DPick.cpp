#include "Q3DLib/Q3DPick.h"

#include "Q3DLib/Q3DGeometry.h"

namespace nQ3D
{
bool TrianglePick(cVQMPickContext* context, const float* a, const float* b, const float* c)
{
    float hit[3];
    if (!RayIntersectsTriangle(context->mOrigin, context->mDirection, a, b, c, hit))
        return false;
    const float distance = (cQ3DVector3{hit[0], hit[1], hit[2]} -
                            cQ3DVector3{context->mOrigin[0], context->mOrigin[1], context->mOrigin[2]})
                               .GetLength();
    if (!(distance < context->mNearestDistance))
        return false;
    context->mNearestDistance = distance;
    return true;
}
} // namespace nQ3D
