/*
 * Tests the transform, matrix and geometry maths by comparing each result with a plain formula, a
 * hand-worked value or a property it must have. WithParts builds transforms with a chosen set of
 * parts, Apply runs a point through the real code, and Model computes the same mapping from the
 * fields. The matrix and geometry tests stand alone, except that the random direction test replays
 * the generator's draws in step with the code under test.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/tests/ExpectNearVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

cQ3DVector3 Apply(const cQ3DTransform& transform, const cQ3DVector3& point)
{
    cQ3DVector3 out;
    transform.TransformPoints(&point, &out, 1);
    return out;
}

// A transform with the parts of mask: a turn about a skew axis, a move and a scale.
cQ3DTransform WithParts(uint8 mask)
{
    cQ3DTransform transform;
    // Rotate sets its own part bit. Translation and scale are written as plain fields, so their
    // bits are set by hand below.
    if (mask & cQ3DTransform::kRotation)
        transform.Rotate({1, 2, 3}, 0.7f);
    if (mask & cQ3DTransform::kTranslation)
    {
        transform.translation = {4, -5, 6};
        transform.partMask |= cQ3DTransform::kTranslation;
    }
    if (mask & cQ3DTransform::kScale)
    {
        transform.scale = 1.5f;
        transform.partMask |= cQ3DTransform::kScale;
    }
    return transform;
}

// The mapping written out from the fields: scale × (R p) + T.
cQ3DVector3 Model(const cQ3DTransform& t, const cQ3DVector3& p)
{
    // Ignores partMask and uses all the fields, so a part that is absent must hold its neutral
    // value for the two results to agree.
    cQ3DVector3 rotated;
    for (int i = 0; i < 3; ++i)
        rotated[i] = t.rotation.m[i][0] * p.x + t.rotation.m[i][1] * p.y + t.rotation.m[i][2] * p.z;
    return rotated * t.scale + t.translation;
}

const std::vector<cQ3DVector3> kPoints = {{0, 0, 0}, {1, 0, 0}, {0, -2, 3}, {-1.5f, 2.5f, 0.5f}};
} // namespace

TEST(Transform, EveryPathMapsPointsAsTheFullFormula)
{
    // The three part bits give the masks 0 to 7, so each combination is tried, the empty one
    // included.
    for (uint8 mask = 0; mask < 8; ++mask)
    {
        const cQ3DTransform transform = WithParts(mask);
        EXPECT_EQ(transform.partMask, mask);
        for (const cQ3DVector3& p : kPoints)
            ExpectNear(Apply(transform, p), Model(transform, p));
    }
}

TEST(Transform, CompositionAppliesTheRightOperandFirst)
{
    for (uint8 a = 0; a < 8; ++a)
        for (uint8 b = 0; b < 8; ++b)
        {
            cQ3DTransform composed = WithParts(a);
            const cQ3DTransform second = WithParts(b);
            composed *= second;
            // A composition has each part that either operand has.
            EXPECT_EQ(composed.partMask, a | b);
            for (const cQ3DVector3& p : kPoints)
                ExpectNear(Apply(composed, p), Apply(WithParts(a), Apply(second, p)));
        }
}

TEST(Transform, CompositionWithIdentityAndAssignmentCountChangesOfTheTarget)
{
    cQ3DTransform b = WithParts(7);
    // A starting value that no operation here would produce, so that a reset or copied counter
    // shows.
    b.changeCounter = 40;
    b *= cQ3DTransform();
    // Equality leaves the change counter out: b holds 40 here, and the fresh transform does not.
    EXPECT_EQ(b, WithParts(7));
    EXPECT_EQ(b.changeCounter, 40) << "b composed with identity does not change";

    cQ3DTransform identity;
    identity.changeCounter = 3;
    identity *= b;
    EXPECT_EQ(identity, b);
    // One change counted on the target's own 3, with nothing taken from b's 40.
    EXPECT_EQ(identity.changeCounter, 4);

    cQ3DTransform target;
    // The highest uint8 value, so that a single change wraps it to 0.
    target.changeCounter = 255;
    target = b;
    EXPECT_EQ(target, b);
    EXPECT_EQ(target.changeCounter, 0) << "its own counter, wrapped, not the source's";
}

TEST(Transform, RotationIsRightHandedAndTurnsInTheTransformsOwnFrame)
{
    // The second row's axis has length 2 and must still give a plain quarter turn, so the axis is
    // normalised on the way.
    const struct
    {
        cQ3DVector3 axis, from, to;
    } turns[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {0, 1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& turn : turns)
    {
        cQ3DTransform transform;
        transform.Rotate(turn.axis, kQuarterTurn);
        EXPECT_EQ(transform.partMask, cQ3DTransform::kRotation);
        EXPECT_EQ(transform.changeCounter, 1);
        ExpectNear(Apply(transform, turn.from), turn.to);
    }

    // A turn about x added to a turn about z acts first: +y goes to +z, which z keeps.
    cQ3DTransform both;
    both.Rotate({0, 0, 1}, kQuarterTurn);
    both.Rotate({1, 0, 0}, kQuarterTurn);
    // In the other order +y would first go to -x, which the turn about x keeps, and the result
    // would be (-1, 0, 0).
    ExpectNear(Apply(both, {0, 1, 0}), {0, 0, 1});
}

TEST(Matrix4, ProductIsRowByColumn)
{
    cQ3DMatrix4 a, b;
    for (int i = 0; i < 16; ++i)
    {
        a.m[i / 4][i % 4] = float(i);
        b.m[i / 4][i % 4] = float(i % 4 == i / 4) + (i == 3 ? 5.0f : 0.0f);
    }
    // b is the unit matrix with 5 at row 0, column 3: column 3 gains 5 × column 0.
    cQ3DMatrix4 product = a;
    product *= b;
    // In row 1, for example, 7 + 5 * 4 = 27. These are small whole numbers, exact in float, so the
    // comparison needs no tolerance.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(product.m[row][3], a.m[row][3] + 5 * a.m[row][0]) << row;
    EXPECT_EQ(product.m[2][1], a.m[2][1]);
    EXPECT_EQ(a * b, product);
}

TEST(Matrix4, CofactorsTransposedOverTheDeterminantInvert)
{
    cQ3DMatrix4 diagonal;
    for (int i = 0; i < 4; ++i)
        diagonal.m[i][i] = float(i + 1);
    // Each diagonal cofactor is the product of the other three entries of 1, 2, 3, 4: 24, 12, 8
    // and 6.
    const cQ3DMatrix4 expected{{{24, 0, 0, 0}, {0, 12, 0, 0}, {0, 0, 8, 0}, {0, 0, 0, 6}}};
    EXPECT_EQ(cofactors(diagonal), expected);

    // A view-like matrix: turned, scaled and moved.
    const cQ3DMatrix4 a{{{0.6f, 0.8f, 0, 0}, {-0.8f, 0.6f, 0.5f, 0}, {0, -0.5f, 2, 0}, {10, -20, 30, 1}}};
    const cQ3DMatrix4 c = cofactors(a);
    // Expansion along the first row: 0.6 * 1.45 + 0.8 * 1.6 = 2.15.
    float determinant = 0;
    for (int j = 0; j < 4; ++j)
        determinant += a.m[0][j] * c.m[0][j];
    cQ3DMatrix4 adjugate;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            adjugate.m[i][j] = c.m[j][i];
    // A matrix times its adjugate is the determinant times the unit matrix, which checks the
    // inverse without dividing.
    const cQ3DMatrix4 product = a * adjugate;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(product.m[i][j], i == j ? determinant : 0.0f, 1e-3f) << i << j;
}

TEST(Geometry, AlignmentsBuildRightHandedOrthonormalBases)
{
    cQ3DMatrix3 basis;
    // The direction is parallel to the up axis, so their cross product gives no X axis and a fixed
    // one has to be chosen; here it is +Z.
    nQ3D::AlignZToDirWithYUp({0, 1, 0}, basis);
    EXPECT_EQ(basis, cQ3DMatrix3::FromColumns({0, 0, 1}, {1, 0, 0}, {0, 1, 0}));
    nQ3D::AlignZToDirWithYUp({0, 0, 1}, basis);
    EXPECT_EQ(basis, cQ3DMatrix3::Identity());

    cQ3DVector3 d{0.3f, -0.4f, 0.5f};
    d.Normalize();
    using tAlign = void (*)(const cQ3DVector3&, cQ3DMatrix3&);
    const struct
    {
        const char* name;
        tAlign align;
        int column;
        // The functions that turn a direction onto an axis return the inverse rotation. For a
        // rotation that is the transpose, so transposing it puts the direction back into a column.
        bool transposed;
    } aligns[] = {
        {"Z", nQ3D::AlignZToDirWithYUp, 2, false},   {"X", nQ3D::AlignXToDirWithYUp, 0, false},
        {"Y", nQ3D::AlignYToDir, 1, false},          {"to Z", nQ3D::AlignDirToZWithYUp, 2, true},
        {"to X", nQ3D::AlignDirToXWithYUp, 0, true},
    };
    for (const auto& a : aligns)
    {
        a.align(d, basis);
        const cQ3DMatrix3 columns = a.transposed ? basis.Transposed() : basis;
        ExpectNear(columns.GetColumn(a.column), d, a.name);
        const cQ3DVector3 x = columns.GetColumn(0), y = columns.GetColumn(1), z = columns.GetColumn(2);
        // X cross Y equal to Z rules out a mirrored basis.
        ExpectNear(x.cross(y), z, a.name);
        EXPECT_NEAR(x.dot(x), 1, 1e-5f) << a.name;
        EXPECT_NEAR(y.dot(y), 1, 1e-5f) << a.name;
    }
    nQ3D::AlignZToDirWithYUp(d, basis);
    EXPECT_NEAR(basis.GetColumn(0).y, 0, 1e-6f) << "the X axis stays level";
}

TEST(Geometry, RandomDirectionsKeepTheDrawOrderAndTheUnitDisc)
{
    // Two generators with the same seed: model repeats the draws that RandomDirection2 should make
    // from random. One draw more or less, or y before x, would put all later rounds out of step.
    cJXRandom random(77), model(77);
    for (int i = 0; i < 200; ++i)
    {
        float x, y;
        do
        {
            x = float(model.RandomDoubleRangeUniform(-1, 1));
            // Points outside the unit disc are drawn again, such as (0.9, 0.9) with 1.62, as are
            // those within 0.01 of the centre, too short to normalise well.
            y = float(model.RandomDoubleRangeUniform(-1, 1));
        } while (x * x + y * y > 1 || x * x + y * y < 1e-4f);
        const cQ3DVector2 direction = nQ3D::RandomDirection2(random);
        const float length = std::sqrt(x * x + y * y);
        EXPECT_FLOAT_EQ(direction.x, x / length);
        EXPECT_FLOAT_EQ(direction.y, y / length);
    }
    for (int i = 0; i < 200; ++i)
    {
        // Here the length alone is checked; model does not follow these draws.
        const cQ3DVector3 direction = nQ3D::RandomDirection3(random);
        EXPECT_NEAR(direction.GetLength(), 1, 1e-6f);
    }
}

TEST(Geometry, BoxCornersAndTriangleNormal)
{
    cQ3DVector3 corners[8];
    // Bit 0 of the corner index picks the high x. Index 6 has it clear and the other two bits set,
    // so x is low while y and z are high.
    nQ3D::MakeBoxCorners({{-1, -2, -3}, {1, 2, 3}}, corners);
    EXPECT_EQ(corners[0], (cQ3DVector3{-1, -2, -3}));
    EXPECT_EQ(corners[1], (cQ3DVector3{1, -2, -3}));
    EXPECT_EQ(corners[6], (cQ3DVector3{-1, 2, 3}));
    EXPECT_EQ(corners[7], (cQ3DVector3{1, 2, 3}));

    cQ3DVector3 normal;
    // The edges (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), twice the area of 3.
    // Swapping the last two corners reverses the winding and so the sign.
    nQ3D::TriangleDoubleAreaNormal({1, 1, 1}, {3, 1, 1}, {1, 4, 1}, normal);
    EXPECT_EQ(normal, (cQ3DVector3{0, 0, 6}));
    nQ3D::TriangleDoubleAreaNormal({1, 1, 1}, {1, 4, 1}, {3, 1, 1}, normal);
    EXPECT_EQ(normal, (cQ3DVector3{0, 0, -6}));
}
