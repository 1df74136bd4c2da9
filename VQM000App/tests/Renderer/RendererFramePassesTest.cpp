/*
 * Draws single frames through a recording renderer and checks the order, stage and pass of the
 * model draws. Add inserts a cPassModel and sets flags on its grid element by hand; a frame then
 * calls back into cPassModel::Draw, which appends one entry to the log shared by the models of the
 * test. The tests compare that log, or the entries of one name filtered from it, with the expected
 * sequence. The log grows across frames, so a test that judges a second frame alone clears it
 * first.
 */
#include "HBFrame/Graphic/tests/FakeGraphicSystem.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DModelInstanceCommon.h"
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/Models/BoxModel.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// One call of a model's Draw: who, in which stage and pass, highlighted.
struct cPassDraw
{
    std::string name;
    int32 stage;
    int32 pass;
    bool highlight;
    bool operator==(const cPassDraw&) const = default;
};

void PrintTo(const cPassDraw& draw, std::ostream* out)
{
    *out << draw.name << " stage " << draw.stage << " pass " << draw.pass << (draw.highlight ? " lit" : "");
}

// A box that writes down its draws and asks again as often as told.
class cPassModel : public cBoxModel
{
public:
    // The dynamic property makes InsertModel place the model at once instead of queueing the
    // change, so the flags Add sets afterwards decide how the next frame draws it.
    cPassModel(std::string name, const cQ3DBoundingBox& box, std::vector<cPassDraw>& log, int again)
        : cBoxModel(box, kPropertyDynamic | kPropertyDrawClassOrdinary), mName(std::move(name)), mLog(log),
          mAgain(again)
    {
    }

    int32 Draw(cIQ3DModelRenderer* renderer, bool highlight) override
    {
        // The renderer passes its draw context as the model renderer. The cast is unchecked, so
        // this model can only be drawn by a caller that hands over a VQMDrawContext.
        const auto* context = static_cast<VQMDrawContext*>(renderer);
        mLog.push_back({mName, context->mStage, context->mPassNumber, highlight});
        // The count is spent across frames and not reset. With 1 the model is drawn twice, asking
        // again after the first draw and finishing with the second; from then on the count is
        // negative and each frame draws it once.
        return mAgain-- > 0 ? kDrawAgain : kDrawDone;
    }

    std::string mName;
    // Owned by the fixture, which must keep it alive as long as a model can still be drawn.
    std::vector<cPassDraw>& mLog;
    int mAgain;
};

// Far above the 12 passes a frame offers, so such a model still wants more when the frame gives up
// on it.
constexpr int kAlways = 1000;

// A renderer looking at the middle of the city, drawing without a store.
class RendererFramePasses : public RecordedCameraRendererTest
{
protected:
    void SetUp() override { Open({2048, 0, 2048}); }
    // The models go before the base class takes the renderer down. They refer to mLog, which is
    // declared after mModels and would therefore be destroyed before it.
    void TearDown() override
    {
        mModels.clear();
        RecordedCameraRendererTest::TearDown();
    }
    // The box is a cube standing on height 0 with its low corner at x, z. The returned pointer is
    // borrowed; mModels keeps the reference.
    cPassModel* Add(const std::string& name, float x, float z, uint16 flags, int again = 0,
                    float side = 10.0f)
    {
        const cQ3DBoundingBox box{{x, 0, z}, {x + side, side, z + side}};
        cJXAutoRefCount<cPassModel> model(new cPassModel(name, box, mLog, again));
        EXPECT_TRUE(mpRenderer->InsertModel(model));
        // Added to whatever flags the insertion gave the element, so a model with the dynamic
        // property can still be treated as static here.
        VQM3DGridElement::OfModel(model)->AddFlags(flags);
        mModels.push_back(model);
        return model;
    }
    std::vector<cPassDraw> DrawsOf(const std::string& name) const
    {
        std::vector<cPassDraw> draws;
        for (const cPassDraw& draw : mLog)
            if (draw.name == name)
                draws.push_back(draw);
        return draws;
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const cPassDraw& draw : mLog)
            names.push_back(draw.name);
        return names;
    }
    // Distance from the eye to the centre of a 10-metre box.
    float Distance(float x, float z) const
    {
        cQ3DVector3 eye;
        mpCamera->GetPosition(eye);
        const float dx = x + 5 - eye.x, dy = 5 - eye.y, dz = z + 5 - eye.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    std::vector<cJXAutoRefCount<cPassModel>> mModels;
    std::vector<cPassDraw> mLog;
};

TEST_F(RendererFramePasses, EveryFrameDrawnOrRestoredIsOfferedForPresentation)
{
    cJXAutoRefCount<cFakeGraphicSystem> graphics(new cFakeGraphicSystem);
    mpRenderer->SetGraphicSystem(graphics);
    ASSERT_TRUE(mpRenderer->Draw());
    EXPECT_EQ(graphics->mLazyFlushes, 1) << "with nothing else drawn the frame would never be shown";
    // No model changed since the first frame, yet the flush count must rise again.
    ASSERT_TRUE(mpRenderer->Draw());
    EXPECT_EQ(graphics->mLazyFlushes, 2);
    mpRenderer->SetGraphicSystem(nullptr);
}

TEST_F(RendererFramePasses, AStaticModelAskingAgainIsOfferedTwelvePasses)
{
    Add("static", 2040, 2040, VQM3DGridElement::kStatic, kAlways);
    ASSERT_TRUE(mpRenderer->Draw());
    const auto draws = DrawsOf("static");
    // Asserted, not just expected, because the loop below indexes 12 entries.
    ASSERT_EQ(draws.size(), 12u);
    for (int32 pass = 0; pass < 12; ++pass)
        EXPECT_EQ(draws[size_t(pass)], (cPassDraw{"static", 1, pass, false}));
}

// The dynamic lists share one budget of passes: an opaque model that never
// finishes leaves none for the translucent and final lists.
TEST_F(RendererFramePasses, DynamicListsShareTheBudget)
{
    Add("greedy", 2040, 2040, 0, kAlways);
    Add("glass", 2060, 2040, VQM3DGridElement::kTranslucent);
    Add("last", 2040, 2060, VQM3DGridElement::kDrawnLast);
    ASSERT_TRUE(mpRenderer->Draw());
    EXPECT_EQ(DrawsOf("greedy").size(), 12u);
    EXPECT_TRUE(DrawsOf("glass").empty());
    EXPECT_TRUE(DrawsOf("last").empty());
    // With a model that finishes, the later lists run on from its passes.
    mLog.clear();
    // Index 0 is the greedy model, the first one added. With one request left it takes passes 0
    // and 1, so the translucent list gets pass 2 and the final list pass 3.
    mModels[0]->mAgain = 1;
    ASSERT_TRUE(mpRenderer->Draw());
    EXPECT_EQ(DrawsOf("glass"), (std::vector<cPassDraw>{{"glass", 4, 2, false}}));
    EXPECT_EQ(DrawsOf("last"), (std::vector<cPassDraw>{{"last", 4, 3, false}}));
}

TEST_F(RendererFramePasses, AHighlightedStaticModelIsDrawnAgainLast)
{
    Add("lit", 2040, 2040, VQM3DGridElement::kStatic | VQM3DGridElement::kHighlighted);
    Add("moving", 2060, 2060, 0);
    ASSERT_TRUE(mpRenderer->Draw());
    // The lit draw in stage 4 has pass 0 although the moving model has used pass 0 before it, so
    // highlighted redraws do not continue the pass count of the dynamic lists.
    const std::vector<cPassDraw> expected = {
        {"lit", 1, 0, false}, {"moving", 4, 0, false}, {"lit", 4, 0, true}};
    EXPECT_EQ(mLog, expected);
}

TEST_F(RendererFramePasses, AModelOverManyQuadrantsIsDrawnOncePerPass)
{
    // A side of 500 makes the boxes span many quadrants, each of which leads to the same model.
    // One request for another pass gives two draws for the static box, and none gives one for the
    // moving box.
    Add("wide", 1800, 1800, VQM3DGridElement::kStatic, 1, 500.0f);
    Add("wide moving", 1850, 1850, 0, 0, 500.0f);
    ASSERT_TRUE(mpRenderer->Draw());
    EXPECT_EQ(DrawsOf("wide").size(), 2u);
    EXPECT_EQ(DrawsOf("wide moving").size(), 1u);
}

// Nearest first for opaque models, farthest first for translucent ones.
TEST_F(RendererFramePasses, OpaqueFrontToBackTranslucentBackToFront)
{
    const float places[3][2] = {{1990, 1990}, {2040, 2040}, {2090, 2090}};
    for (int i = 0; i < 3; ++i)
    {
        Add("opaque " + std::to_string(i), places[i][0], places[i][1], 0);
        // Shifted by 15 in x, past the opaque box of width 10, so the two do not overlap.
        Add("glass " + std::to_string(i), places[i][0] + 15, places[i][1], VQM3DGridElement::kTranslucent);
    }
    ASSERT_TRUE(mpRenderer->Draw());
    std::vector<std::pair<float, int>> depths;
    for (int i = 0; i < 3; ++i)
        depths.push_back({Distance(places[i][0], places[i][1]), i});
    std::sort(depths.begin(), depths.end());
    // Guards the test itself: if all places were equally far from the eye, the expected order
    // would mean nothing.
    ASSERT_LT(depths.front().first, depths.back().first);
    std::vector<std::string> expected;
    for (const auto& [depth, i] : depths)
        expected.push_back("opaque " + std::to_string(i));
    // The glass boxes are all shifted alike, so the ranking of the opaque boxes serves for them
    // too, read backwards.
    for (auto it = depths.rbegin(); it != depths.rend(); ++it)
        expected.push_back("glass " + std::to_string(it->second));
    EXPECT_EQ(Order(), expected);
}
} // namespace
