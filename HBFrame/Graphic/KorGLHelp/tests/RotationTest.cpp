/*
 * Checks RotateRadMatrix44 for one known quarter turn, for the properties of a rotation about each
 * axis and for a letter that names no axis. Product and ExpectNear supply the matrix
 * multiplication and a comparison with a tolerance of 1e-5, needed because the float sines,
 * cosines and products are rounded.
 */
#include "HBFrame/Graphic/KorGLHelp/RotateRadMatrix44.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
matrix44 Product(const matrix44& a, const matrix44& b)
{
    matrix44 product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product.m[row][column] += a.m[row][k] * b.m[k][column];
    return product;
}

void ExpectNear(const matrix44& actual, const matrix44& expected, const char* what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-5f)
                << what << " row " << row << " column " << column;
}

constexpr matrix44 kIdentity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
} // namespace

TEST(RotateRadMatrix44, AQuarterTurnAboutYSendsXToMinusZ)
{
    const float quarter = std::numbers::pi_v<float> / 2;
    // Vectors are rows, so row 0 is where X goes: (0, 0, -1).
    ExpectNear(RotateRadMatrix44('Y', quarter), {{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
               "Y");
}

// Each axis letter, in either case, keeps its axis, is undone by its
// transpose and adds angles up.
TEST(RotateRadMatrix44, EachAxisGivesATrueRotationAboutItself)
{
    const char letters[] = {'x', 'y', 'z', 'X', 'Y', 'Z'};
    for (int i = 0; i < 6; ++i)
    {
        const char letter = letters[i];
        // The letters run x, y, z twice, so 'Z' at index 5 gives axis 2.
        const int axis = i % 3;
        const matrix44 rotation = RotateRadMatrix44(letter, 0.7f);
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(rotation.m[axis][column], kIdentity.m[axis][column]) << letter;
        matrix44 transposed{};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transposed.m[row][column] = rotation.m[column][row];
        ExpectNear(Product(rotation, transposed), kIdentity, "undone");
        // A reflection would also be undone by its transpose, but two reflections multiply to a
        // rotation, so it would fail here.
        ExpectNear(Product(rotation, RotateRadMatrix44(letter, 0.5f)), RotateRadMatrix44(letter, 1.2f),
                   "sum");
    }
}

TEST(RotateRadMatrix44, AnotherLetterGivesOnlyTheLastRowAndColumn)
{
    ExpectNear(RotateRadMatrix44('w', 1.0f), {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}}, "w");
}
