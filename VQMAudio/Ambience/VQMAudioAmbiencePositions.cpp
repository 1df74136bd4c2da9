/*
 * Reduces many sound positions to a few, or to one, and converts floats to event integers.
 * EquallyDistributed keeps at most one centre for each ninth of a rectangle, WeightedAverage
 * blends positions by how closely they line up with the view axis from the ear. Nothing is stored
 * between calls.
 */
#include "VQMAudio/Ambience/VQMAudioAmbiencePositions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int32 kNinthsPerSide = 3;

// The ninth column or row a coordinate falls in.
int32 NinthIndex(float offset, float size)
{
    const float index = offset / size;
    // Written as a negation so that NaN also lands in the first ninth, as negative offsets do.
    if (!(index >= 1.0f))
        return 0;
    return index >= 2.0f ? 2 : 1;
}

float NinthExtent(float low, float high)
{
    // Truncation can leave a remainder: a side of 100 gives ninths of 33, and offset 99.5 yields
    // 3.01, which NinthIndex holds at 2. The minimum of 1 prevents a division by zero.
    const float size = std::trunc((high - low) / kNinthsPerSide);
    return size >= 1.0f ? size : 1.0f;
}

bool NormaliseDirection(cQ3DVector3& vector)
{
    const float length = vector.GetLength();
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    vector *= 1.0f / length;
    return true;
}
} // namespace

int32 VQMAudioAmbiencePositions::EquallyDistributed(const std::vector<cQ3DVector3>& centres,
                                                    const VQMRect<float>& rectangle,
                                                    cQ3DVector3 (&chosen)[kMaxPositions])
{
    if (centres.size() <= size_t(kMaxPositions))
    {
        std::copy(centres.begin(), centres.end(), chosen);
        return int32(centres.size());
    }
    const float width = NinthExtent(rectangle.x1, rectangle.x2);
    const float depth = NinthExtent(rectangle.z1, rectangle.z2);
    bool taken[kNinthsPerSide * kNinthsPerSide] = {};
    int32 count = 0;
    for (const cQ3DVector3& centre : centres)
    {
        // Row times three plus column: row 2, column 1 is ninth 7. The first centre in a ninth
        // wins, so input order matters.
        const int32 ninth = NinthIndex(centre.z - rectangle.z1, depth) * kNinthsPerSide +
                            NinthIndex(centre.x - rectangle.x1, width);
        if (taken[ninth])
            continue;
        taken[ninth] = true;
        chosen[count++] = centre;
        if (count == kMaxPositions)
            break;
    }
    return count;
}

bool VQMAudioAmbiencePositions::WeightedAverage(const cQ3DVector3* positions, int32 count,
                                                const cQ3DVector3& focus, const cQ3DVector3& ear, float k,
                                                cQ3DVector3& average)
{
    if (!(k > 0.0f))
        k = 1.0f;
    // Just below k, so that no weight divides by zero or turns negative.
    const float highest = std::nextafter(k, 0.0f);
    cQ3DVector3 axis = focus - ear;
    const bool hasAxis = NormaliseDirection(axis);
    cQ3DVector3 sum;
    float weights = 0.0f;
    for (int32 i = 0; i < count; ++i)
    {
        cQ3DVector3 direction = positions[i] - ear;
        if (!hasAxis || !NormaliseDirection(direction))
            continue;
        // The absolute value makes a position behind the ear weigh as much as one ahead.
        const float c = std::min(std::fabs(direction.dot(axis)), highest);
        // With k = 1, c = 0.5 weighs 1 and c = 0.9 weighs 9; a position at right angles weighs 0
        // and is skipped.
        const float w = c / (k - c);
        if (!(w > 0.0f) || !std::isfinite(w))
            continue;
        sum = sum + positions[i] * w;
        weights += w;
    }
    // With no usable weight the caller's average stays untouched.
    if (!(weights > 0.0f) || !std::isfinite(weights))
        return false;
    const cQ3DVector3 result = sum * (1.0f / weights);
    if (!std::isfinite(result.x) || !std::isfinite(result.y) || !std::isfinite(result.z))
        return false;
    average = result;
    return true;
}

int32 VQMAudioAmbiencePositions::EventWord(float value)
{
    // NaN and values outside the int32 range are dealt with first, because converting them is
    // undefined. The final cast drops the fraction, so -2.7 becomes -2.
    if (std::isnan(value))
        return 0;
    constexpr float kHighest = 2147483520.0f; // the largest float below 2^31
    if (value >= kHighest)
        return std::numeric_limits<int32>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32>::min();
    return int32(value);
}
