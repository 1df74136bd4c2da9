#pragma once

// Sixteen floats in four rows; a vector is a row multiplied from the left.
struct matrix44
{
    float m[4][4];
};
