/*
 * Draws poles into a recording context and checks the quads that come out: how many carry each
 * texture, in which render state, and with which positions and texture coordinates. SetUp makes
 * the pole's four textures known to the fake binding factory before any pole draws. The tests then
 * place poles, connect some of them and call Draw, which adds to mDraw.mDrawn. That list keeps
 * growing, so a test that needs the count of a second draw alone clears it first.
 */
#include "Q3DLib/VQMPickTypes.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

// Power poles on screen: foundation, wires and markers.

namespace
{
constexpr uint32 kTextureGroup = cVQMNetworkOccupant::kTextureGroup;

class PowerPoleDraws : public PowerPoleTest
{
protected:
    void SetUp() override
    {
        PowerPoleTest::SetUp();
        for (uint32 texture :
             {cVQMPowerPoleOccupant::kPowerLineTexture, cVQMPowerPoleOccupant::kPowerLineBuoyTexture,
              cVQMPowerPoleOccupant::kFoundationTopTexture, cVQMPowerPoleOccupant::kFoundationWallTexture})
            mBindings->KnowByKey(kTextureGroup, texture);
    }
    size_t DrawnWith(uint32 texture) const
    {
        return size_t(std::count_if(mDraw.mDrawn.begin(), mDraw.mDrawn.end(),
                                    [&](const cRecordingDraw::cDrawn& drawn)
                                    { return drawn.mTexture == texture; }));
    }
};

TEST_F(PowerPoleDraws, TheDrawingPoleShowsItsFoundationWireSegmentsAndTwoMarkersPerWireOverWater)
{
    // Water in the drawing pole's own cell is enough to give all four wires their markers; the far
    // pole's cell (3, 2) stays dry.
    mTerrain.mWater.insert({1, 2});
    cVQMPowerPoleOccupant* west = MakePole(1, 2);
    cVQMPowerPoleOccupant* east = MakePole(3, 2);
    Connect(west, east);
    west->Draw(&mDraw, false);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kFoundationTopTexture), 1u);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kFoundationWallTexture), 2u);
    // Four wires of five points: four segments each.
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kPowerLineTexture), 16u);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kPowerLineBuoyTexture), 8u);
    for (const cRecordingDraw::cDrawn& drawn : mDraw.mDrawn)
    {
        EXPECT_EQ(drawn.mVertices.size(), 6u) << "a quad as two triangles";
        // Not the plain pieces' state, which culls: a wire faces the ground.
        EXPECT_EQ(drawn.mState, cRecordingDraw::kRenderStatePowerPole);
    }

    // A segment is a band of the zoom's half-width across the wire, its
    // texture repeating every 8 m along it.
    const auto segment = std::find_if(mDraw.mDrawn.begin(), mDraw.mDrawn.end(),
                                      [](const auto& drawn)
                                      { return drawn.mTexture == cVQMPowerPoleOccupant::kPowerLineTexture; });
    const auto& wire = west->GetConnections()[0].wires[0];
    EXPECT_FLOAT_EQ(segment->mVertices[0].z, wire[0].z + 0.3f);
    EXPECT_FLOAT_EQ(segment->mVertices[1].z, wire[0].z - 0.3f);
    // The span is 32 m long and the curve's first sample, at a quarter of its parameter, lies 8.6
    // m along it, so u is 1.075 here.
    EXPECT_FLOAT_EQ(segment->mVertices[2].u, (wire[1].x - wire[0].x) / 8);

    mDraw.mDrawn.clear();
    east->Draw(&mDraw, false);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kPowerLineTexture), 0u) << "the other side draws no wires";
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kFoundationTopTexture), 1u);
}

TEST_F(PowerPoleDraws, AZeroWidthHidesTheWiresAtItsZoomOnly)
{
    cVQMPowerPoleOccupant* west = MakePole(1, 2);
    Connect(west, MakePole(3, 2));
    auto tuning = cVQMPowerPoleOccupant::GetWireTuning();
    // The tuning was copied into a local, so the change counts only once SetWireTuning hands it
    // back. The widths are indexed by zoom: entry 4 belongs to the zoom mDraw starts at, and entry
    // 3 keeps its width for the second draw.
    tuning.powerLineWidthFactors[4] = 0.0f;
    cVQMPowerPoleOccupant::SetWireTuning(tuning);
    west->Draw(&mDraw, false);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kPowerLineTexture), 0u);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kFoundationWallTexture), 2u);
    mDraw.mDrawn.clear();
    mDraw.mZoom = 3;
    west->Draw(&mDraw, false);
    EXPECT_EQ(DrawnWith(cVQMPowerPoleOccupant::kPowerLineTexture), 16u);
}

TEST_F(PowerPoleDraws, TexturesAreBoundOncePerZoomForEveryPole)
{
    cVQMPowerPoleOccupant* first = MakePole(1, 2);
    cVQMPowerPoleOccupant* second = MakePole(5, 2);
    first->Draw(&mDraw, false);
    second->Draw(&mDraw, false);
    // Neither pole has a connection, yet the wire and marker textures are requested too: the first
    // draw at a zoom binds the whole set of four. The second pole adds no requests, and a new zoom
    // adds four more whichever pole draws first.
    EXPECT_EQ(mBindings->mRequests.size(), 4u);
    mDraw.mZoom = 2;
    second->Draw(&mDraw, false);
    first->Draw(&mDraw, false);
    EXPECT_EQ(mBindings->mRequests.size(), 8u);
}

TEST_F(PowerPoleDraws, TheRendererGetsThePoleItselfPlacedAtItsFoot)
{
    cVQMPowerPoleOccupant* pole = MakePole(2, 3);
    cIQ3DModelInstance* instances[2] = {};
    int count = 0;
    ASSERT_TRUE(pole->GetModelInstances(4, 0, instances, 2, count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(instances[0], static_cast<cIQ3DModelInstance*>(pole));
    cQ3DTransform transform;
    pole->GetTransform(transform);
    // The middle of cell column 2: 16 * 2 + 8 = 40.
    EXPECT_EQ(transform.translation.x, 40.0f);
    EXPECT_TRUE(transform.partMask & cQ3DTransform::kTranslation);
    uint32 sort = 0;
    EXPECT_EQ(pole->GetSortValue(sort), cVQMPowerPoleOccupant::kPowerLineTexture);
    // The instance came with a reference that the caller has to give back.
    instances[0]->Release();

    // Without a model there is nothing to pick.
    cVQMPickContext pick;
    EXPECT_FALSE(pole->Pick(&pick));
}
} // namespace
