/*
 * Scales a particle by its depth, spreads enlarged ones outward from the view's middle, and
 * decides whether it is drawn, bounced or hidden.
 */
#include "VQMEffects/cVQMFakePerspective.h"

#include "VQMEffects/cVQMGlobalEffectParams.h"

#include <algorithm>
#include <cmath>

cVQMFakePerspective::cVQMFakePerspective(const cView& view, const cVQMGlobalEffectParams& params)
    : mView(view), mParams(params)
{
}

cVQMFakePerspective::tOutcome cVQMFakePerspective::Apply(cQ3DVector3& position, float& size,
                                                         cQ3DVector3& velocity) const
{
    const cVQMCameraParams& camera = mParams.mCameraParams;
    const cQ3DVector3& f = mView.mForward;
    const cQ3DVector3 offset = position - mView.mOrigin;
    const float z = f.dot(offset) + mView.mOrigin.y / f.y + mParams.mCameraValue;
    // Negated so that a depth that is not a number is hidden too.
    if (!(z > 0.0f))
        return tOutcome::kHidden;
    size *= mParams.mCameraValue / z;
    const float w = mView.mRight.dot(offset);
    const float v = mView.mUp.dot(offset);
    const float k = (size - camera.mParallaxStart) / camera.mParallaxRange;
    if (k > 0.0f)
    {
        const float spread = (size - 1.0f) * std::min(k, 1.0f);
        position = position + mView.mRight * (spread * w) + mView.mUp * (spread * v);
    }
    // Position and size are already changed by now, even if the particle ends up hidden.
    if (z >= std::fabs(size))
        return tOutcome::kDrawn;
    const float towards = velocity.dot(f);
    if (towards < 0.0f && std::fabs(w) < camera.mSize && std::fabs(v) < camera.mSize)
    {
        // Mirrors the motion along the unit forward axis: a speed of -3 along it becomes -3 + 6 =
        // 3.
        velocity = velocity - f * (2.0f * towards);
        velocity = velocity + mView.mRight * (camera.mSideSwipe * w) + mView.mUp * (camera.mSideSwipe * v);
        return tOutcome::kBounced;
    }
    return tOutcome::kHidden;
}
