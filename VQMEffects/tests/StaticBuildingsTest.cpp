/*
 * Builds one fake occupant per table row and checks both the verdict of IsStaticBuilding and that
 * the occupant's reference count is unchanged.
 */
#include "VQMEffects/Manager/cVQMStaticBuildings.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"

#include <gtest/gtest.h>

TEST(StaticBuildings, NeedABuildingPropertyAndToStandLikeABuilding)
{
    using tBuildings = cVQMStaticBuildings;
    struct Case
    {
        const char* what;
        uint32 buildingProperty;
        bool excluded;
        bool buildingFace;
        bool standsLikeOne;
        bool isStatic;
    };
    const Case cases[] = {
        {"building occupant", tBuildings::kFirstBuildingProperty, false, true, false, true},
        {"standing prop", tBuildings::kLastBuildingProperty, false, false, true, true},
        {"moving prop", tBuildings::kLastBuildingProperty, false, false, false, false},
        {"excluded building", tBuildings::kFirstBuildingProperty, true, true, true, false},
        {"no building property", 0, false, true, true, false},
        {"property past the range", tBuildings::kLastBuildingProperty + 1, false, true, true, false},
    };
    for (const Case& c : cases)
    {
        cFilterTestOccupant occupant;
        // Zero stands for a row without any building property.
        if (c.buildingProperty)
            occupant.SetFlagProperty(c.buildingProperty, true);
        // The exclusion lies in the property being there at all: it is set to false and still
        // excludes. Other rows leave it unset.
        if (c.excluded)
            occupant.SetFlagProperty(tBuildings::kExcludedProperty, false);
        if (c.buildingFace)
            occupant.mInterfaces.insert(tBuildings::kBuildingOccupantIID);
        // Set in every row, so the moving prop has the property with the value false, which must
        // not count as standing.
        occupant.SetFlagProperty(tBuildings::kStandsLikeABuildingProperty, c.standsLikeOne);
        EXPECT_EQ(tBuildings::IsStaticBuilding(&occupant), c.isStatic) << c.what;
        EXPECT_EQ(occupant.mRefCount, 1u) << c.what;
    }
    // Null is answered with false, so callers may pass it.
    EXPECT_FALSE(tBuildings::IsStaticBuilding(nullptr));
}
