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

// The matrix of cofactors: entry (i, j) is the signed determinant of the 3 x 3
// matrix left without row i and column j. Its transpose over the determinant
// is the inverse.
constexpr cQ3DMatrix4 cofactors(const cQ3DMatrix4& matrix)
{
    cQ3DMatrix4 result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float minor[3][3] = {};
            for (int row = 0, r = 0; row < 4; ++row)
            {
                if (row == i)
                    continue;
                for (int column = 0, c = 0; column < 4; ++column)
                    if (column != j)
                        minor[r][c++] = matrix.m[row][column];
                ++r;
            }
            const float determinant = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                                      minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                                      minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
            result.m[i][j] = (i + j) % 2 ? -determinant : determinant;
        }
    return result;
}
