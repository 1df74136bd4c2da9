#pragma once
#include "Q3DLib/cQ3DTransform.h"

// A transform that only moves to the point.
inline cQ3DTransform TranslatedTo(const cQ3DVector3& point)
{
    cQ3DTransform transform;
    transform.translation = point;
    transform.partMask = cQ3DTransform::kTranslation;
    return transform;
}
