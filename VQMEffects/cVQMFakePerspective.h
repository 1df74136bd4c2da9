#pragma once
#include "Q3DLib/cQ3DVector3.h"

struct cVQMGlobalEffectParams;

// Particles seen as if the view had depth: those nearer the eye grow and
// drift outward from the middle of the view, and those about to fly into it
// bounce off.
class cVQMFakePerspective
{
public:
    // The view: its reference point and unit forward, right and up.
    struct cView
    {
        cQ3DVector3 mOrigin;
        cQ3DVector3 mForward{0.0f, 0.0f, -1.0f};
        cQ3DVector3 mRight{1.0f, 0.0f, 0.0f};
        cQ3DVector3 mUp{0.0f, 1.0f, 0.0f};
    };
    enum class tOutcome
    {
        kDrawn,
        // Drawn, after bouncing off the eye.
        kBounced,
        // Behind or too close to the eye.
        kHidden,
    };

    cVQMFakePerspective(const cView& view, const cVQMGlobalEffectParams& params);

    // Changes position and size, and the velocity on a bounce. A depth of 0 or
    // less hides the particle rather than dividing by it.
    tOutcome Apply(cQ3DVector3& position, float& size, cQ3DVector3& velocity) const;

private:
    cView mView;
    const cVQMGlobalEffectParams& mParams;
};
