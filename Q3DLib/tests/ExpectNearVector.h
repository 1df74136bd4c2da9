#pragma once
#include "Q3DLib/cQ3DVector3.h"

#include <gtest/gtest.h>

// Each component within float rounding of the expected one.
inline void ExpectNear(const cQ3DVector3& actual, const cQ3DVector3& expected, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
