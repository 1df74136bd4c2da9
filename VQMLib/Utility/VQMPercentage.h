/*
 * Keeps percent and fraction apart: the explicit constructor takes a fraction, and FromPercent
 * does the scaling.
 */
#pragma once

// A percentage held as one fraction: 1.0 is one hundred percent.
class VQMPercentage
{
public:
    constexpr VQMPercentage() = default;
    constexpr explicit VQMPercentage(float fraction) : mFraction(fraction) {}
    // 25 gives about 0.25; nothing is clamped, so 250 gives about 2.5.
    static constexpr VQMPercentage FromPercent(float percent) { return VQMPercentage(percent * 0.01f); }

    constexpr float GetFraction() const { return mFraction; }
    constexpr void SetFraction(float fraction) { mFraction = fraction; }
    // Compares the floats exactly; a NaN fraction never equals itself.
    constexpr bool operator==(const VQMPercentage&) const = default;

private:
    float mFraction = 0.0f;
};

inline constexpr VQMPercentage kVQMPercentageZero(0.0f);
inline constexpr VQMPercentage kVQMPercentageOneHundred(1.0f);
