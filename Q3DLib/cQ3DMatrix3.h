/*
 * Linear arithmetic on three-component vectors, usable at compile time. Storage is by rows while
 * FromColumns() and GetColumn() work by columns, so a basis of three axes goes in and comes out as
 * columns.
 */
#pragma once
#include "Q3DLib/cQ3DVector3.h"

// A 3 x 3 matrix, row by row: m[row][column]. Applied to column vectors, so
// column c holds the image of axis c.
struct cQ3DMatrix3
{
    // All zeros by default, which sends every vector to the origin; Identity() is the matrix that
    // changes nothing.
    float m[3][3] = {};

    static constexpr cQ3DMatrix3 Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
    static constexpr cQ3DMatrix3 FromColumns(const cQ3DVector3& x, const cQ3DVector3& y, const cQ3DVector3& z)
    {
        return {{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
    }

    constexpr float* operator[](int row) { return m[row]; }
    constexpr const float* operator[](int row) const { return m[row]; }
    constexpr cQ3DVector3 GetColumn(int column) const { return {m[0][column], m[1][column], m[2][column]}; }

    // In (a * b) * p, b acts on p first and a second.
    constexpr cQ3DMatrix3 operator*(const cQ3DMatrix3& other) const
    {
        cQ3DMatrix3 product;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                product.m[i][j] = m[i][0] * other.m[0][j] + m[i][1] * other.m[1][j] + m[i][2] * other.m[2][j];
        return product;
    }
    constexpr cQ3DVector3 operator*(const cQ3DVector3& p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    constexpr cQ3DMatrix3 Transposed() const
    {
        // Row r is handed over as column r; for a pure rotation the result is also the inverse.
        return FromColumns({m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]},
                           {m[2][0], m[2][1], m[2][2]});
    }

    constexpr bool operator==(const cQ3DMatrix3&) const = default;
};
