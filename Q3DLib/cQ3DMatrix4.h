#pragma once

// A 4 x 4 matrix, row by row: m[row][column].
struct cQ3DMatrix4
{
    float m[4][4] = {};

    // The row-major product this × other.
    constexpr cQ3DMatrix4 operator*(const cQ3DMatrix4& other) const
    {
        cQ3DMatrix4 product;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k)
                    product.m[i][j] += m[i][k] * other.m[k][j];
        return product;
    }
    constexpr cQ3DMatrix4& operator*=(const cQ3DMatrix4& other)
    {
        *this = *this * other;
        return *this;
    }

    constexpr bool operator==(const cQ3DMatrix4&) const = default;
};
