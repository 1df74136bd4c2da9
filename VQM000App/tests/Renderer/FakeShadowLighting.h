/*
 * Gives shadow drawing code fixed answers in place of real lighting. A test sets the public fields
 * before the call, and the methods return them without looking at the geometry passed in. The one
 * thing recorded is where strengths were asked, in mStrengthAskedAt.
 */
#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"

#include <vector>

// A lighting manager that answers the shadow questions with set values and
// notes where shadow strengths are asked.
class cFakeShadowLighting : public cUncounted<cNullVQMLightingManager>
{
public:
    cQ3DVector3 GetShadowDirection() override { return mDirection; }
    void GetShadowParams(float* strength, float* threshold, cQ3DVector3* color) override
    {
        *strength = mStrength;
        *threshold = mThreshold;
        *color = mColor;
    }
    float GetShadowStrengthFromLocation(const cQ3DVector2& xz) override
    {
        mStrengthAskedAt.push_back(xz);
        return mStrengthHere;
    }
    bool CalcShadowProjection(int, const cQ3DVector3*, const cQ3DVector2*, const cQ3DTransform&,
                              cQ3DMatrix4* out) override
    {
        // On failure the output matrix keeps what the caller had in it, so a test can see whether
        // the caller heeds the result.
        if (mbProjects)
            *out = mProjection;
        return mbProjects;
    }
    void CalcShadowTerrainRect(int, const cQ3DVector3*, const cQ3DBoundingBox&, cJXRect* out) override
    {
        *out = mShadowCells;
    }

    // Not of unit length: it points down and equally along +x and +z.
    cQ3DVector3 mDirection{1, -1, 1};
    float mStrength = 0.5f;
    float mThreshold = 0.0f;
    cQ3DVector3 mColor{0.1f, 0.1f, 0.2f};
    float mStrengthHere = 1.0f;
    std::vector<cQ3DVector2> mStrengthAskedAt;
    bool mbProjects = true;
    cQ3DMatrix4 mProjection;
    // Inclusive cells.
    cJXRect mShadowCells;
};
