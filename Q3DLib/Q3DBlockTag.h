#pragma once

namespace nQ3D
{
// A named float constant that reads as a float.
struct Q3DBlockTag
{
    float value;

    constexpr operator float() const { return value; }
};
} // namespace nQ3D
