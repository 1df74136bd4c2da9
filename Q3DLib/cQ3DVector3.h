/*
 * Supplies the value type for positions, directions and axes, with its arithmetic inline and
 * constexpr. The operators return new values, while SetValues, the writable index, *= and
 * Normalize change the vector in place. Only length and normalising are defined out of line.
 */
#pragma once

// A 3D vector in metres, y up.
struct cQ3DVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr void SetValues(float newX, float newY, float newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
    }
    // 0 x, 1 y, 2 z.
    constexpr float& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }
    // An index other than 0 or 1 yields z; there is no range check.
    constexpr float operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }

    constexpr cQ3DVector3 operator+(const cQ3DVector3& other) const
    {
        return {x + other.x, y + other.y, z + other.z};
    }
    constexpr cQ3DVector3 operator-(const cQ3DVector3& other) const
    {
        return {x - other.x, y - other.y, z - other.z};
    }
    constexpr cQ3DVector3 operator-() const { return {-x, -y, -z}; }
    constexpr cQ3DVector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr cQ3DVector3& operator*=(float factor)
    {
        *this = *this * factor;
        return *this;
    }
    constexpr float dot(const cQ3DVector3& other) const { return x * other.x + y * other.y + z * other.z; }
    constexpr cQ3DVector3 cross(const cQ3DVector3& other) const
    {
        // Right-handed: x cross y is z, as (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Swapping the
        // operands flips the sign.
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    float GetLength() const;
    // Scales to length 1; a zero vector stays zero.
    void Normalize();

    // Compares exactly, without a tolerance, so computed vectors may differ by rounding.
    constexpr bool operator==(const cQ3DVector3&) const = default;
};
