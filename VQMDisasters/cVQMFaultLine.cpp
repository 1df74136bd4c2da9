/*
 * Builds two curves out of an epicentre and steps along both with one shared parameter. Compute
 * has to set the curves and the city's extents before BeginWalk, after which Next is called until
 * it returns false. A branch that has left the city stays done, even if its curve would bend back
 * in.
 */
#include "VQMDisasters/cVQMFaultLine.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <cmath>

void cVQMFaultLine::Compute(tPoint epicentre, float extentX, float extentZ, float slope, const tBends& bends)
{
    mExtentX = extentX;
    mExtentZ = extentZ;
    const float dx = std::cos(slope), dz = std::sin(slope);
    const float nx = -dz, nz = dx;
    // Each curve reaches about the width of the city from the epicentre.
    const float length = (extentX + 1.0f) / 3.0f;
    // With extentX at 1023, length is about 341.3, so the last control points lie 1024 metres
    // along the slope.
    const auto at = [&](float along, float aside)
    {
        return tPoint{epicentre.x + along * length * dx + aside * nx,
                      epicentre.z + along * length * dz + aside * nz};
    };
    // The first bend enters both curves with opposite signs, so they leave the epicentre in
    // exactly opposite directions and the line has no kink there.
    mCurveA = {epicentre, at(-1.0f, bends[0]), at(-2.0f, bends[1]), at(-3.0f, bends[3])};
    mCurveB = {epicentre, at(1.0f, -bends[0]), at(2.0f, bends[2]), at(3.0f, bends[4])};
}

cVQMFaultLine::tBends cVQMFaultLine::DrawBends(cJXRandom& random, float curviness)
{
    tBends bends{};
    for (float& bend : bends)
        bend = float(random.RandomDoubleRangeUniform(-curviness, curviness));
    return bends;
}

cVQMFaultLine::tPoint cVQMFaultLine::EvalBezier(const tCurve& curve, float t)
{
    const float u = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t, w3 = t * t * t;
    return {w0 * curve[0].x + w1 * curve[1].x + w2 * curve[2].x + w3 * curve[3].x,
            w0 * curve[0].z + w1 * curve[1].z + w2 * curve[2].z + w3 * curve[3].z};
}

void cVQMFaultLine::BeginWalk(float step)
{
    mbDoneA = mbDoneB = false;
    mT = 0.0f;
    // The step must not be 0, or the walk would stay at the epicentre.
    mStep = step;
}

// The call on which the last branch leaves the city still returns true with both flags false, so
// check the flags before using a point.
bool cVQMFaultLine::Next(tPoint& a, bool& hasA, tPoint& b, bool& hasB)
{
    if (mbDoneA && mbDoneB)
        return false;
    hasA = NextOnBranch(mCurveA, mbDoneA, a);
    hasB = NextOnBranch(mCurveB, mbDoneB, b);
    mT += mStep;
    return true;
}

bool cVQMFaultLine::NextOnBranch(const tCurve& curve, bool& done, tPoint& point) const
{
    if (done)
        return false;
    point = EvalBezier(curve, mT);
    if (!IsInCity(point))
        done = true;
    return !done;
}

bool cVQMFaultLine::IsInCity(tPoint point) const
{
    return point.x >= 0.0f && point.x <= mExtentX && point.z >= 0.0f && point.z <= mExtentZ;
}
