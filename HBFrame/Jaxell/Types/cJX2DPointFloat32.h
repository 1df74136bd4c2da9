#pragma once

// A point of two single-precision floats, x then y.
struct cJX2DPointFloat32
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const cJX2DPointFloat32&) const = default;
};
