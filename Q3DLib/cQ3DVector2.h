#pragma once

// A 2D vector in metres.
struct cQ3DVector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr bool operator==(const cQ3DVector2&) const = default;
};
