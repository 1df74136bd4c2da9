#pragma once

// A 3D vector in metres.
struct cQ3DVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr bool operator==(const cQ3DVector3&) const = default;
};
