#pragma once
#include <cmath>
#include <vector>

// A curve's values laid evenly over 0 to 1 and read between them; one value
// holds for the whole span, and an empty curve reads 0.
template <class T> T VQMSampleCurve(const std::vector<T>& curve, float at)
{
    if (curve.empty())
        return T{};
    if (curve.size() == 1)
        return curve[0];
    const float w = float(curve.size() - 1) * at;
    const float i = std::floor(w);
    const float f = w - i;
    const size_t index = i <= 0.0f ? 0 : size_t(i) < curve.size() ? size_t(i) : curve.size() - 1;
    if (f == 0.0f || index + 1 >= curve.size())
        return curve[index];
    return curve[index] + (curve[index + 1] - curve[index]) * f;
}
