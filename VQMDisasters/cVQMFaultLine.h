#pragma once
#include "VQMLib/Utility/VQMPoint.h"

#include <array>

class cJXRandom;

// The line an earthquake tears along: two cubic Bezier curves leaving the
// epicentre in opposite directions, A backwards along the slope and B
// forwards, each bent sideways at its control points. A walk goes out
// along both at once by a fixed step of the curve parameter; a branch
// is done once its point leaves the city.
class cVQMFaultLine
{
public:
    using tPoint = VQMPoint<float>;
    using tCurve = std::array<tPoint, 4>;

    // The five sideways offsets of the control points, in the order drawn:
    // the first bends both curves' first control points, opposite ways.
    using tBends = std::array<float, 5>;

    // Both curves for an epicentre in a city whose last metres are extentX
    // and extentZ, at slope radians from the x axis.
    void Compute(tPoint epicentre, float extentX, float extentZ, float slope, const tBends& bends);
    // The bends drawn uniformly from [-curviness, curviness].
    static tBends DrawBends(cJXRandom& random, float curviness);

    static tPoint EvalBezier(const tCurve& curve, float t);

    // Starts a walk at the epicentre, both branches going.
    void BeginWalk(float step);
    // The next points of the branches still going, each with whether it
    // has one; false once both are done.
    bool Next(tPoint& a, bool& hasA, tPoint& b, bool& hasB);
    bool IsDoneA() const { return mbDoneA; }
    bool IsDoneB() const { return mbDoneB; }

    const tCurve& CurveA() const { return mCurveA; }
    const tCurve& CurveB() const { return mCurveB; }

private:
    // A point that is no number counts as outside, so that no walk goes on
    // for ever.
    bool IsInCity(tPoint point) const;
    bool NextOnBranch(const tCurve& curve, bool& done, tPoint& point) const;

    float mExtentX = 0.0f;
    float mExtentZ = 0.0f;
    tCurve mCurveA{};
    tCurve mCurveB{};
    bool mbDoneA = true;
    bool mbDoneB = true;
    float mT = 0.0f;
    float mStep = 0.0f;
};
