#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <vector>

class cIKZProperty;
struct cHBPersistResourceKey;

// A piecewise-linear curve from (input, output) points: constant before the
// first point and after the last, linear between. Slopes are worked out when
// the curve is set, so that evaluating it, every simulation step, is a
// binary search and one multiply-add.
class cVQMResponseCurve
{
public:
    struct ResponseCurveData
    {
        float mInput;
        float mOutput;
        // The source point before this one, also when that one was left out.
        float mPrevInput;
        float mPrevOutput;
        float mSlope;
    };

    // False for no points (the curve is then empty). A point that would be
    // a vertical step or a step back in input is left out.
    bool SetResponseCurveData(const std::vector<VQMPoint<float>>& points);
    // Consecutive pairs of the property's numbers as points; an odd last
    // number is ignored. False, with the curve emptied, for no property or
    // fewer than two numbers.
    bool SetResponseCurveData(cIKZProperty* property);
    // From the property of the exemplar at the key; false, with the curve
    // unchanged, when either is missing.
    bool SetResponseCurveData(const cHBPersistResourceKey& exemplarKey, uint32 propertyID);
    void GetResponseCurveData(std::vector<VQMPoint<float>>& points) const;

    // 0 for an empty curve.
    float GetOutputValue(float input) const;
    // The last point's input; false for an empty curve.
    bool GetMaxInputValue(float& input) const;

private:
    std::vector<ResponseCurveData> mPoints;
};
