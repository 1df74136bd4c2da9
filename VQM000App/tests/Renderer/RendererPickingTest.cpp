/*
 * Checks which model and which ground point are found under a pixel. SetUp builds a renderer with
 * camera and control and gives it a flat terrain through the city-initialised message. The tests
 * place models with a fixed hit distance under a pixel with AddUnder, measure the ground along the
 * same eye ray with TerrainDistance, and compare both with what Pick and PickTerrain find. The
 * terrain has no view before DoPostCityInit has run, so the ground picks depend on that message
 * having been handled.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DModelInstanceCommon.h"
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/Models/BoxModel.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQM000App/tests/Terrain/FlatPickingTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{
constexpr float kGroundHeight = cFlatTerrainView::kGroundHeight;
constexpr float kPickCellWidth = cFlatTerrainView::kCellWidth;
constexpr float kPickCitySide = cFlatTerrainView::kCitySide;

// A model hit at a fixed distance along any ray that reaches its quadrants.
class cPickModel : public cBoxModel
{
public:
    cPickModel(const cQ3DBoundingBox& box, float distance)
        : cBoxModel(box, kPropertyDynamic | kPropertyDrawClassOrdinary), mDistance(distance)
    {
    }
    // Keeps the rule of the search: a hit counts only if it is strictly nearer than the nearest so
    // far, and it then lowers that limit for the models tried next. With the limit at 100, a model
    // at 90 is accepted and sets it to 90; a second model at 90 is refused.
    bool Pick(cVQMPickContext* context) override
    {
        if (mDistance >= context->mNearestDistance)
            return false;
        context->mNearestDistance = mDistance;
        return true;
    }

    float mDistance;
};

// Says no to each of the three questions, so the outcome does not depend on which of them the
// renderer asks.
class cRefuseAll : public cUncounted<cIVQMOccupantFilter>
{
public:
    bool IsOccupantIncluded(cIVQMOccupant*) override { return false; }
    bool IsOccupantTypeIncluded(uint32) override { return false; }
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }
};

// As the city's terrain does, it makes its view in its own post-city
// initialisation, which may run after the renderer has heard that the city
// is initialised.
class cTerrainViewedAfterCityInit : public cFlatTerrain
{
public:
    // Null until the first post-city initialisation, so a renderer that asks for the view too
    // early gets nothing to pick on.
    cITRNTerrainView* GetView() override { return mPostCityInits > 0 ? &mView : nullptr; }
    void DoPostCityInit() override { ++mPostCityInits; }
    int mPostCityInits = 0;
};

class RendererPicking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpRenderer = new cVQM3DRender;
        mpCamera = new cQ3DCamera;
        mpControl = new cVQMCameraControl;
        WireCameraRenderer(*mpRenderer, mpCamera, *mpControl, {512, 0, 512});
        ASSERT_TRUE(mpRenderer->Init());
        // The global is set only while the message is handled. Later picks must work from what the
        // renderer took then, and no other test is left with a pointer to this fixture's terrain.
        WL::spTerrain = &mTerrain;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQM3DRender::kMsgCityInitialized);
        mpRenderer->DoMessage(message);
        WL::spTerrain = nullptr;
    }
    void TearDown() override
    {
        // Released before StaticShutdown, so that no renderer of this test is left when the state
        // shared by the class is taken down.
        mpRenderer = nullptr;
        mModels.clear();
        mpControl->Shutdown();
        cVQM3DRender::StaticShutdown();
    }
    // A model around the ground under the pixel, hit at the given distance.
    cPickModel* AddUnder(int x, int y, float distance)
    {
        // The ground point only places the box, 40 wide and centred on it, so that the ray reaches
        // the model's quadrants. The hit distance is the one given, whatever the box.
        float ground[3] = {};
        mpRenderer->GetViewUtilities()->GetViewportPointIntersectionWithGroundPlane(x, y, ground);
        const cQ3DBoundingBox box{{ground[0] - 20, 0, ground[2] - 20}, {ground[0] + 20, 40, ground[2] + 20}};
        cJXAutoRefCount<cPickModel> model(new cPickModel(box, distance));
        EXPECT_TRUE(mpRenderer->InsertModel(model));
        mModels.push_back(model);
        return model;
    }
    // Measured from the origin of the pixel's eye ray to the ground hit, so it can be set against
    // the fixed distances of the pick models. The direction is fetched only because GetEyeRay
    // returns both.
    float TerrainDistance(int x, int y)
    {
        cQ3DVector3 origin, direction;
        mpCamera->GetEyeRay({float(x), float(y)}, origin, direction);
        float hit[3] = {};
        EXPECT_TRUE(mpRenderer->PickTerrain(x, y, hit, false, false));
        return std::hypot(hit[0] - origin.x, hit[1] - origin.y, hit[2] - origin.z);
    }

    cTerrainViewedAfterCityInit mTerrain;
    cJXAutoRefCount<cVQM3DRender> mpRenderer;
    cJXAutoRefCount<cQ3DCamera> mpCamera;
    cJXAutoRefCount<cVQMCameraControl> mpControl;
    std::vector<cJXAutoRefCount<cPickModel>> mModels;
};

TEST_F(RendererPicking, TheCityInitialisedTerrainMakesItsViewAndItsGroundIsPicked)
{
    EXPECT_GE(mTerrain.mPostCityInits, 1);
    float hit[3] = {};
    ASSERT_TRUE(mpRenderer->PickTerrain(400, 300, hit, false, false));
    EXPECT_FLOAT_EQ(hit[1], kGroundHeight);
}

// The terrain's hit shortens the search: what lies behind it is not found.
TEST_F(RendererPicking, TheNearestModelInFrontOfTheTerrainWins)
{
    const float terrain = TerrainDistance(400, 300);
    // Lies under the pixel like the other models but 10 behind the ground, so the terrain's
    // distance alone rules it out.
    cPickModel* hidden = AddUnder(400, 300, terrain + 10);
    cIQ3DModelInstance* found = nullptr;
    EXPECT_FALSE(mpRenderer->Pick(400, 300, nullptr, found));
    EXPECT_EQ(found, nullptr);
    cPickModel* far = AddUnder(400, 300, terrain - 10);
    // With the ground at distance T, the limit falls from T to T - 20 whether this model is tried
    // before or after the one at T - 10.
    cPickModel* near = AddUnder(400, 300, terrain - 20);
    ASSERT_TRUE(mpRenderer->Pick(400, 300, nullptr, found));
    EXPECT_EQ(found, near);
    // A successful pick hands the caller a reference, which must be released.
    found->Release();
    // One reference is held by mModels and one by the grid element; being tried and passed over
    // must not add a third.
    EXPECT_EQ(far->mRefCount, 2u);
    EXPECT_EQ(hidden->mRefCount, 2u);
}

TEST_F(RendererPicking, AFilterAcceptingNothingPicksNothingAndLeavesNoMarks)
{
    // At distance 1 the model would win against the ground, so only the filter can be what rejects
    // it.
    cPickModel* model = AddUnder(400, 300, 1.0f);
    cRefuseAll filter;
    cIQ3DModelInstance* found = nullptr;
    EXPECT_FALSE(mpRenderer->Pick(400, 300, &filter, found));
    EXPECT_EQ(found, nullptr);
    // The visited mark belongs to a single search and must be off again even when the search finds
    // nothing.
    EXPECT_FALSE(VQM3DGridElement::OfModel(model)->HasFlags(VQM3DGridElement::kPickVisited));
}

// Past the city's edge the ray runs down the edge wall to the terrain there;
// the point found is put back on the ray at that height.
TEST_F(RendererPicking, ARayLeavingTheCityFindsTheEdgeMovedBackOntoTheRay)
{
    // The ray falls 0.05 for each unit in x. From height 100 at x 1000 it comes down by 90 over
    // 1800 units, which puts the point at x 2800 and height 10.
    const float length = std::hypot(1.0f, 0.05f);
    const float origin[3] = {1000, 100, 500};
    const float direction[3] = {1 / length, -0.05f / length, 0};
    float hit[3] = {};
    ASSERT_TRUE(mpRenderer->PickTerrainAlways(origin, direction, hit, false));
    // The tolerance suits the shallow slope: an error of only 0.025 in height moves the point by
    // 0.5 in x.
    EXPECT_NEAR(hit[0], 2800, 0.5);
    EXPECT_FLOAT_EQ(hit[1], kGroundHeight);
    EXPECT_FLOAT_EQ(hit[2], 500);
    // The same ray tilted up climbs away from the ground, so the edge must not yield a point
    // either.
    const float upwards[3] = {1 / length, 0.05f / length, 0};
    EXPECT_FALSE(mpRenderer->PickTerrainAlways(origin, upwards, hit, false));
}

// Looking beyond the terrain: the nearest border vertex in view stands in
// for the centre; with none in view the metrics stay at the origin.
TEST_F(RendererPicking, MetricsWithoutTerrainInView)
{
    const struct
    {
        cQ3DVector3 target;
        bool borderInView;
    } cases[] = {{{2048, 0, 2048}, false}, {{1100, 0, 512}, true}};
    // The terrain view now reports no hit, which forces the metrics onto the border vertices.
    mTerrain.mView.mbPicks = false;
    for (const auto& c : cases)
    {
        mpControl->SetViewTargetPosition(c.target);
        mpRenderer->SetCameraControl(mpControl);
        cJXAutoRefCount<cJXMessage2Standard> moved(new cJXMessage2Standard);
        // The new target takes effect on the metrics through this message, so it is sent after the
        // control has been set.
        moved->SetType(cVQM3DRender::kMsgCameraMoved);
        mpRenderer->DoMessage(moved);
        const VQMViewUtilities& utilities = *mpRenderer->GetViewUtilities();
        const cQ3DVector3 centre = utilities.GetVisibleTerrainCenter();
        if (c.borderInView)
        {
            // The target at x 1100 lies past the city's edge in x, so the nearest border vertex is
            // on that edge.
            EXPECT_FLOAT_EQ(centre.x, kPickCitySide);
            // The vertex sits on a multiple of four cells, the spacing at which border vertices
            // are considered.
            EXPECT_EQ(std::fmod(centre.z, 4 * kPickCellWidth), 0.0f);
            EXPECT_FLOAT_EQ(utilities.GetVisibleTerrainHalfSize(), 64.0f);
        }
        else
        {
            EXPECT_EQ(centre.x, 0.0f);
            EXPECT_EQ(centre.z, 0.0f);
            EXPECT_FLOAT_EQ(utilities.GetVisibleTerrainHalfSize(), 1.0f);
        }
    }
}
} // namespace
