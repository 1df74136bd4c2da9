#pragma once

// Four floats; as a colour x is red, y green, z blue and w alpha, each 0..1.
struct cQ3DVector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr bool operator==(const cQ3DVector4&) const = default;
};
