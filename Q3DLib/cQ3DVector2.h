/*
 * Supplies a plain pair of floats with division by a number, a dot product and exact comparison.
 */
#pragma once

// A 2D vector in metres.
struct cQ3DVector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr cQ3DVector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr float dot(const cQ3DVector2& other) const { return x * other.x + y * other.y; }

    constexpr bool operator==(const cQ3DVector2&) const = default;
};
