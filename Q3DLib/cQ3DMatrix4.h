#pragma once

// A 4 x 4 matrix, row by row.
struct cQ3DMatrix4
{
    float m[4][4] = {};

    constexpr bool operator==(const cQ3DMatrix4&) const = default;
};
