/*
 * Checks which occupants a list of text tokens selects from the city's occupant manager. Each
 * check builds a specification from its tokens, runs the query and sorts the result, so the order
 * of the answers does not matter. The manager is published through a shared pointer for the length
 * of each test.
 */
#include "VQM000App/tests/Occupants/OccupantManagerFixture.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// Text specifications asked of the city's own occupant manager.
class StringSpecificationQuery : public OccupantManagerFixture
{
protected:
    void SetUp() override
    {
        OccupantManagerFixture::SetUp();
        WL::spOccupantManager = mManager;
    }
    void TearDown() override
    {
        // Cleared before the base fixture goes down, so the shared pointer does not outlast the
        // manager.
        WL::spOccupantManager = nullptr;
        OccupantManagerFixture::TearDown();
    }

    OccupantPointers Found(const std::vector<cJXString>& tokens)
    {
        mSpecification->BuildSpecification(tokens);
        ilist<cIVQMOccupant*> list;
        EXPECT_TRUE(mSpecification->GetOccupantsByBBox(list, 100));
        OccupantPointers found = Take(list);
        std::sort(found.begin(), found.end());
        return found;
    }

    static OccupantPointers Sorted(OccupantPointers occupants)
    {
        std::sort(occupants.begin(), occupants.end());
        return occupants;
    }

    cJXAutoRefCount<cVQMStringSpecificationOccupantFilter> mSpecification{
        new cVQMStringSpecificationOccupantFilter};
};
} // namespace

TEST_F(StringSpecificationQuery, FindsTheIncludedOccupantsInTheBoxOnly)
{
    const Occupant house = Insert(10, 10, 20, 20);
    const Occupant tree = Insert(40, 10, 46, 20, cIVQMOccupant::kTypeFlora);
    const Occupant shop = Insert(17, 40, 30, 60);
    // Starts on the border of city cells 2 and 3.
    const Occupant kiosk = Insert(48, 0, 60, 10);

    EXPECT_TRUE(Found({"Building", "Flora"}).empty()) << "no box keyword: nothing is found";
    EXPECT_EQ(Found({"Building", "Rect:0 0 64 64"}), Sorted({house, shop, kiosk}));
    EXPECT_EQ(Found({"Flora", "Rect:0 0 64 64"}), Sorted({tree}));
    EXPECT_EQ(Found({"Position:43 15"}), Sorted({tree}));
    // Cells are 16 units wide, so cell 1 1 spans 16 to 32 both ways: the house reaches in, the
    // shop starts at 40.
    EXPECT_EQ(Found({"Cell:1 1"}), Sorted({house}));
    // The kiosk starts at 48, where cell 2 ends; touching the border does not count.
    EXPECT_EQ(Found({"Cell:2 0"}), Sorted({tree}));
    EXPECT_EQ(Found({"CellRect:0 0 2 0"}), Sorted({house, tree}));
    EXPECT_EQ(Found({"CellRect:0 0 3 3"}), Sorted({house, tree, shop, kiosk}));
}
