/*
 * Builds a piecewise-linear curve from points, a property's number array or an exemplar's
 * property, and evaluates it. The exemplar overload finds the property, the property overload
 * turns its numbers into points, and the point overload does the storing, so the rules for kept
 * points live in one place. Each kept record carries the segment that leads up to it: the point
 * before it in the source and the slope from there. Evaluation therefore finds one record and
 * needs no neighbour.
 */
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <cmath>
#include <limits>

namespace
{
// Serves twice: a smaller rise counts as level, and a run must exceed the rise times this, which
// bounds slopes to about 1e10.
constexpr float kFlatOutputs = 1e-10f;

template <class T> void AppendAsFloats(const T* values, uint32 count, std::vector<float>& out)
{
    for (uint32 i = 0; i < count; ++i)
        out.push_back(float(values[i]));
}

// The numbers of an array value, converted to float whatever their storage
// type; nothing for a single value or an array of anything but numbers.
std::vector<float> NumbersOf(const cIHBVariant& value)
{
    // The kVoid bit marks an array here; the remaining bits name the element type. Large 64-bit
    // integers and doubles lose precision in the conversion to float.
    std::vector<float> numbers;
    const uint16 type = value.GetType();
    if (!(type & tagJXVariant::kVoid))
        return numbers;
    const uint32 count = value.GetCount();
    numbers.reserve(count);
    switch (type & ~tagJXVariant::kVoid)
    {
#define VQM_CURVE_NUMBERS(Name)                                                                              \
    case tagJXVariant::k##Name:                                                                              \
        AppendAsFloats(value.Ref##Name(), count, numbers);                                                   \
        break;
        VQM_CURVE_NUMBERS(Uint8)
        VQM_CURVE_NUMBERS(Sint8)
        VQM_CURVE_NUMBERS(Uint16)
        VQM_CURVE_NUMBERS(Sint16)
        VQM_CURVE_NUMBERS(Uint32)
        VQM_CURVE_NUMBERS(Sint32)
        VQM_CURVE_NUMBERS(Uint64)
        VQM_CURVE_NUMBERS(Sint64)
        VQM_CURVE_NUMBERS(Float32)
        VQM_CURVE_NUMBERS(Float64)
#undef VQM_CURVE_NUMBERS
    default:
        break;
    }
    return numbers;
}
} // namespace

bool cVQMResponseCurve::SetResponseCurveData(const std::vector<VQMPoint<float>>& points)
{
    mPoints.clear();
    // Starting from the first point's own output makes its rise 0, so it is stored as level with
    // slope 0 and the huge run from lowest() is never divided by.
    float previousInput = std::numeric_limits<float>::lowest();
    float previousOutput = points.empty() ? 0.0f : points.front().z;
    for (const VQMPoint<float>& point : points)
    {
        const float rise = point.z - previousOutput;
        const float run = point.x - previousInput;
        if (std::fabs(rise) < kFlatOutputs)
            mPoints.push_back({point.x, point.z, previousInput, previousOutput, 0.0f});
        else if (run > std::fabs(rise) * kFlatOutputs)
            mPoints.push_back({point.x, point.z, previousInput, previousOutput, rise / run});
        // Moves on even past a point that was left out, which keeps jumps. With (0,0), (10,5),
        // (10,8), (20,10) the third point has run 0 and is dropped, yet the fourth starts from
        // (10,8) with slope 0.2. Input 9 gives 4.5 and input 10 gives 8.
        previousInput = point.x;
        previousOutput = point.z;
    }
    return !points.empty();
}

bool cVQMResponseCurve::SetResponseCurveData(cIKZProperty* property)
{
    const cIHBVariant* value = property ? property->GetPropertyValue() : nullptr;
    const std::vector<float> numbers = value ? NumbersOf(*value) : std::vector<float>();
    std::vector<VQMPoint<float>> points;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return SetResponseCurveData(points);
}

bool cVQMResponseCurve::SetResponseCurveData(const cHBPersistResourceKey& exemplarKey, uint32 propertyID)
{
    // The counted reference keeps the exemplar alive while the raw property pointer is read. A
    // property that is found but holds fewer than two numbers still empties the curve.
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(exemplarKey);
    if (!exemplar)
        return false;
    const cIKZPropertyHolder* properties = exemplar->AsIKZPropertyHolder();
    cIKZProperty* property = properties ? properties->GetProperty(propertyID) : nullptr;
    return property && SetResponseCurveData(property);
}

// Gives the kept points only. A curve with a jump does not survive being set again from them, as
// the point after the jump would then slope from the last kept one.
void cVQMResponseCurve::GetResponseCurveData(std::vector<VQMPoint<float>>& points) const
{
    points.resize(mPoints.size());
    for (size_t i = 0; i < mPoints.size(); ++i)
        points[i] = {mPoints[i].mInput, mPoints[i].mOutput};
}

float cVQMResponseCurve::GetOutputValue(float input) const
{
    // An empty curve has to leave here, since count - 1 below would wrap around.
    const size_t count = mPoints.size();
    if (count < 2)
        return count == 0 ? 0.0f : mPoints.front().mOutput;
    // The first record whose input exceeds the input, or the last.
    size_t low = 0, high = count - 1;
    while (low < high)
    {
        const size_t middle = (low + high) / 2;
        if (mPoints[middle].mInput > input)
            high = middle;
        else
            low = middle + 1;
    }
    // At or before the first segment there is nothing to interpolate; the first record's previous
    // input is only a placeholder.
    if (low == 0)
        return mPoints.front().mOutput;
    // With inputs 0, 10, 20 and input 12, the search ends on the record for 20, whose segment runs
    // from 10. The last record is also the result for inputs past the end, hence the extra test
    // below.
    const ResponseCurveData& record = mPoints[low];
    if (low == count - 1 && input >= record.mInput)
        return record.mOutput;
    return (input - record.mPrevInput) * record.mSlope + record.mPrevOutput;
}

bool cVQMResponseCurve::GetMaxInputValue(float& input) const
{
    if (mPoints.empty())
        return false;
    input = mPoints.back().mInput;
    return true;
}
