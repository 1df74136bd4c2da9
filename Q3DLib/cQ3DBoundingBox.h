#pragma once
#include "Q3DLib/cQ3DVector3.h"

// An axis-aligned box between its minimum and maximum corners.
struct cQ3DBoundingBox
{
    cQ3DVector3 minimum;
    cQ3DVector3 maximum;

    constexpr bool operator==(const cQ3DBoundingBox&) const = default;
};
