#pragma once

// A rectangle of floats, stored maximum first.
struct cQ3DRect2D
{
    float maxX = 0.0f;
    float maxY = 0.0f;
    float minX = 0.0f;
    float minY = 0.0f;

    constexpr bool operator==(const cQ3DRect2D&) const = default;
};
