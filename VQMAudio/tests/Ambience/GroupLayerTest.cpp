/*
 * Pins down how a group layer gathers places: a place within reach of a group's centre joins it,
 * otherwise it founds a group at its own position. Groups carry over to the next pass through
 * Clear(true), then the insertions, then ClearEmptyGroups, which drops those that got no place.
 * Instances known by an ID, clipping to a rectangle and the intersection of two layers are covered
 * as well. Most results are read through Centres.
 */
#include "VQMAudio/Ambience/cGroupLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float kRadius = 50.0f;
const VQMRect<float> kEverywhere{-1000.0f, -1000.0f, 1000.0f, 1000.0f};

// A layer of the default radius, released at the end of the test.
class GroupLayer : public ::testing::Test
{
protected:
    GroupLayer() { mLayer->AddRef(); }
    ~GroupLayer() override { mLayer->Release(); }

    static cGroupLayer* NewLayer()
    {
        // The caller owns the reference taken here and has to give it back with Release.
        auto* layer = new cGroupLayer(kRadius);
        layer->AddRef();
        return layer;
    }

    std::vector<cQ3DVector3> Centres(const cGroupLayer& layer, uint32* total = nullptr) const
    {
        std::vector<cQ3DVector3> centres;
        // Starts at a value that no vector size matches, so a count left unset fails the
        // comparison below.
        int32 count = -1;
        uint32 sum = 0;
        layer.GetPositions(kEverywhere, centres, count, sum, false);
        EXPECT_EQ(count, int32(centres.size()));
        if (total)
            *total = sum;
        return centres;
    }

    cGroupLayer* mLayer = new cGroupLayer(kRadius);
};
} // namespace

TEST_F(GroupLayer, APlaceJoinsTheFirstGroupWithinReachAndLeavesItsCentre)
{
    mLayer->InsertInstance({0, 0, 0}, 0);
    mLayer->InsertInstance({30, 0, 0}, 0);    // inside: the centre stays at the founder
    mLayer->InsertInstance({50, 0, 0}, 0);    // exactly one radius away: a group of its own
    mLayer->InsertInstance({49.9f, 0, 0}, 0); // reaches both; the newer group takes it
    // 55 lies beyond the radius of 50 but within 50 + 10, so the place joins the group at 0 and no
    // third group appears. The total counts places, not groups, hence 5.
    mLayer->InsertInstance({-55, 0, 0}, 10);  // the place's own radius counts too

    uint32 total = 0;
    EXPECT_EQ(Centres(*mLayer, &total), (std::vector<cQ3DVector3>{{0, 0, 0}, {50, 0, 0}}));
    EXPECT_EQ(mLayer->GetGroupCount(), 2);
    EXPECT_EQ(total, 5u);
}

TEST_F(GroupLayer, GroupsOutliveAPassOnlyWhilePlacesFallIntoThem)
{
    mLayer->InsertInstance({0, 0, 0}, 0);
    mLayer->InsertInstance({10, 0, 0}, 0);
    mLayer->InsertInstance({10, 0, 0}, 0);
    mLayer->InsertInstance({200, 0, 0}, 0);

    mLayer->Clear(true);
    uint32 total = 0;
    EXPECT_EQ(Centres(*mLayer, &total).size(), 2u);
    EXPECT_EQ(total, 4u) << "the previous pass's counts until places arrive";

    // 40 is within 50 of the group at 0, which now has one place against three in the last pass.
    // The group at 200 gets none and is dropped.
    mLayer->InsertInstance({40, 0, 0}, 0);
    mLayer->ClearEmptyGroups();
    EXPECT_EQ(Centres(*mLayer, &total), (std::vector<cQ3DVector3>{{0, 0, 0}}));
    EXPECT_EQ(total, 3u) << "the larger of the last pass's count and this one's";
    EXPECT_EQ(mLayer->GetGroupCount(), 1);

    mLayer->Clear(false);
    EXPECT_TRUE(Centres(*mLayer).empty());
    EXPECT_EQ(mLayer->GetGroupCount(), 0);
}

TEST_F(GroupLayer, PositionsClipToTheRectangleAndComeOutOldestFirst)
{
    mLayer->InsertInstance({0, 0, 0}, 0);
    mLayer->InsertInstance({100, 0, 100}, 0);
    mLayer->InsertInstance({300, 0, 0}, 0);

    EXPECT_EQ(Centres(*mLayer), (std::vector<cQ3DVector3>{{0, 0, 0}, {100, 0, 100}, {300, 0, 0}}));
    std::vector<cQ3DVector3> centres{{7, 7, 7}};
    int32 count = 0;
    uint32 total = 0;
    // Edges belong to the rectangle: the group at (100, 100) sits on its corner and is reported.
    // With true as the last argument the call discards what the vector held, here the 7s.
    mLayer->GetPositions({0.0f, 0.0f, 100.0f, 100.0f}, centres, count, total, true);
    EXPECT_EQ(centres, (std::vector<cQ3DVector3>{{0, 0, 0}, {100, 0, 100}}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(total, 2u);
}

TEST_F(GroupLayer, IdentifiedInstancesMoveAndLeave)
{
    EXPECT_TRUE(mLayer->InsertInstance(1, {0, 0, 0}, 0));
    // A known ID is refused and stays where it was. Had it moved, a group at 500 would show up
    // below, since even an emptied group remains until ClearEmptyGroups.
    EXPECT_FALSE(mLayer->InsertInstance(1, {500, 0, 0}, 0));
    EXPECT_TRUE(mLayer->InsertInstance(2, {20, 0, 0}, 0));
    EXPECT_FALSE(mLayer->RemoveInstance(3));

    // Its last members leave: the group stays, empty, until the pass ends.
    EXPECT_TRUE(mLayer->RemoveInstance(1));
    EXPECT_TRUE(mLayer->UpdateInstance(2, {300, 0, 0}, 0));
    EXPECT_EQ(Centres(*mLayer), (std::vector<cQ3DVector3>{{0, 0, 0}, {300, 0, 0}}));
    mLayer->ClearEmptyGroups();
    EXPECT_EQ(Centres(*mLayer), (std::vector<cQ3DVector3>{{300, 0, 0}}));

    // A new pass forgets the instances.
    mLayer->Clear(true);
    EXPECT_FALSE(mLayer->RemoveInstance(2));
    EXPECT_TRUE(mLayer->InsertInstance(2, {0, 0, 0}, 0));
}

TEST_F(GroupLayer, IntersectCopiesEachOverlappingSourceGroupOnce)
{
    cGroupLayer* cells = NewLayer();
    cGroupLayer* occupants = NewLayer();
    cells->InsertInstance({0, 0, 0}, 0);
    cells->InsertInstance({500, 0, 0}, 0);
    cells->InsertInstance({0, 0, 0}, 0);
    occupants->InsertInstance({60, 0, 0}, 0);  // overlaps the cell group at 0 ...
    occupants->InsertInstance({-60, 0, 0}, 0); // ... and so does this one
    occupants->InsertInstance({900, 0, 0}, 0);

    mLayer->InsertInstance({-300, 0, 0}, 0);
    // The last argument picks the layer to copy from: true takes the second, false the first.
    // Circles of radius 50 overlap at 60 apart, while the cell group at 500 is 400 from the
    // nearest occupant group and is left out. What the layer held before, the group at -300, is
    // gone.
    mLayer->Intersect(occupants, cells, true);
    uint32 total = 0;
    EXPECT_EQ(Centres(*mLayer, &total), (std::vector<cQ3DVector3>{{0, 0, 0}}));
    EXPECT_EQ(total, 1u) << "a copy starts counting afresh";
    EXPECT_EQ(mLayer->GetGroupCount(), 1);

    mLayer->Intersect(occupants, cells, false);
    // The copies come out in the reverse of the order in which their source groups were founded.
    EXPECT_EQ(Centres(*mLayer), (std::vector<cQ3DVector3>{{-60, 0, 0}, {60, 0, 0}}));

    cGroupLayer* empty = NewLayer();
    mLayer->Intersect(occupants, empty, true);
    EXPECT_TRUE(Centres(*mLayer).empty());
    EXPECT_EQ(mLayer->GetGroupCount(), 0);

    // These three carry the reference from NewLayer; mLayer is released by the fixture.
    for (cGroupLayer* layer : {cells, occupants, empty})
    {
        layer->Shutdown();
        layer->Release();
    }
}
