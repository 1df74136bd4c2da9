/*
 * Tests the renderer without drawing a frame: its interfaces and lifetime, the messages it
 * handles, its lists of view objects and the tuning it reads. Most tests build a renderer, hand it
 * a message and then look at the state this leaves, such as the queue of dirty rectangles, the
 * pending scroll or the draw context. Some lend it objects through the WL globals, which are
 * shared by the whole process, so these are set back to null before the test ends. Where a camera
 * control is used, it is shut down explicitly before its references go.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace
{
using Renderer = cJXAutoRefCount<cVQM3DRender>;

// Sends a message that carries nothing but its type, and expects the renderer to report it as
// handled. Tests whose message needs data build their own and call DoMessage directly.
void Send(cVQM3DRender& renderer, uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    EXPECT_TRUE(renderer.DoMessage(message));
}

TEST(Renderer, AnswersItsInterfacesAndNoOther)
{
    Renderer renderer(new cVQM3DRender);
    for (uint32 iid :
         {1u, cIVQM3DRender::kIID, cVQM3DRender::kCLSID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        cIHBUnknown* found = nullptr;
        ASSERT_TRUE(renderer->QueryInterface(iid, reinterpret_cast<void**>(&found))) << std::hex << iid;
        // A successful query adds a reference. Without this release the count would never reach
        // zero and the renderer would outlive the test.
        found->Release();
    }
    void* none = nullptr;
    EXPECT_FALSE(renderer->QueryInterface(0x12345678, &none));
    // Compared with the number itself and not with kCLSID, so that a changed constant cannot pass
    // unnoticed.
    EXPECT_EQ(renderer->GetHBCLSID(), 0xE9C622D8u);
}

TEST(Renderer, InitsOnceAndShutsDownOnLastRelease)
{
    // Held by a plain pointer with one reference taken by hand, so that the test can see what the
    // last Release returns. The pointer must not be used after that.
    cVQM3DRender* renderer = new cVQM3DRender;
    renderer->AddRef();
    renderer->SetViewportSize(640, 480);
    ASSERT_TRUE(renderer->Init());
    EXPECT_TRUE(renderer->IsInitialized());
    EXPECT_NE(renderer->GetLightingManager(), nullptr);
    cIVQMLightingManager* lighting = renderer->GetLightingManager();
    EXPECT_TRUE(renderer->Init());
    // The same manager as before shows that the second Init answers true without building things
    // anew, so pointers handed out earlier stay good.
    EXPECT_EQ(renderer->GetLightingManager(), lighting);
    // Shut down and destroyed here; the sanitizer reports what is left.
    EXPECT_EQ(renderer->Release(), 0u);
    cVQM3DRender::StaticShutdown();
}

TEST(Renderer, RedrawMessagesAskForOneFullRedrawAndEmptyTheRepairs)
{
    for (uint32 type : {cVQM3DRender::kMsgRedrawA, cVQM3DRender::kMsgRedrawB})
    {
        Renderer renderer(new cVQM3DRender);
        renderer->SetViewportSize(640, 480);
        renderer->AddDirtyRectangle(3, {0, 0, 10, 10}, nullptr, 8);
        // Makes sure that there is something to empty; otherwise the check after the message would
        // pass on a queue that never held anything.
        ASSERT_EQ(renderer->GetDirtyRectangleQueue().size(), 1u);
        Send(*renderer, type);
        EXPECT_TRUE(renderer->IsFullRedrawPending());
        EXPECT_EQ(renderer->GetUpdateReason(), cVQM3DRender::kReasonForced);
        EXPECT_TRUE(renderer->GetDirtyRectangleQueue().empty());
        // Nothing is queued while the whole view waits for its redraw.
        renderer->AddDirtyRectangle(3, {0, 0, 10, 10}, nullptr, 8);
        EXPECT_TRUE(renderer->GetDirtyRectangleQueue().empty());
    }
}

TEST(Renderer, WithoutADriverThereIsNoBackingStore)
{
    Renderer renderer(new cVQM3DRender);
    EXPECT_FALSE(renderer->HasBackingStore());
    renderer->SetBackingStoreEnabled(true);
    // The request does not stick, so a caller has to read the setting back instead of relying on
    // what it asked for.
    EXPECT_FALSE(renderer->GetBackingStoreEnabled());
}

TEST(Renderer, RefusesRecordsOfOtherVersions)
{
    for (uint16 version : {uint16(1), uint16(3)})
    {
        Renderer renderer(new cVQM3DRender);
        renderer->SetViewportSize(640, 480);
        cJXMemOStream out;
        // The version comes first in the record, ahead of the numbers. Those are 800 and 600 while
        // the renderer was given 640 by 480, so a Read that took over a size before refusing would
        // show in the checks below.
        out.SetUint16(version);
        for (int32 word : {800, 600, 0, 0, 800, 600})
            out.SetSint32(word);
        cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
        EXPECT_FALSE(renderer->Read(in));
        unsigned width = 0, height = 0;
        renderer->GetViewportSize(width, height);
        EXPECT_EQ(width, 640u);
        EXPECT_EQ(height, 480u);
    }
}

TEST(Renderer, StatisticsStartAtZero)
{
    Renderer renderer(new cVQM3DRender);
    cJXString first, second;
    renderer->GetStatsString1(first);
    renderer->GetStatsString2(second);
    // Matched to the last character, including the comma after MTC:0 and the missing colon in
    // TPT0, so tidying up the format breaks this test.
    EXPECT_STREQ(first.ToChar(), "SPS:0.0 BST:0 BRT:0 VCT:0 PrVDT:0 TeDT:0 PoVDT:0 ToDT:0");
    EXPECT_STREQ(second.ToChar(), "QGT:0 MST:0 MTC:0, MC1:0 MDC:0 AIT:0 AMT:0 ART:0 TPT0 MPT:0");
}
} // namespace

namespace
{
// Scrolls add up until a zoom or rotation message, which starts over.
TEST(RendererMessages, ScrollsAccumulateAndZoomClearsThem)
{
    Renderer renderer(new cVQM3DRender);
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
    cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
    control->SetViewportSize(640, 480);
    control->Init({2048, 0, 2048}, camera);
    renderer->SetCameraControl(control);
    int expectedX = 0, expectedY = 0;
    for (float step : {37.3f, -12.6f})
    {
        cQ3DVector3 target;
        control->GetViewTargetPosition(target);
        // Each step starts from where the last one ended, and the second goes back, so the sum has
        // to respect signs: 37.3 - 12.6 leaves 24.7 along x.
        ASSERT_TRUE(control->SetViewTargetPosition({target.x + step, 0, target.z}));
        const cQ3DVector2 moved{control->GetPixelPosition().x - control->GetPreviousPixelPosition().x,
                                control->GetPixelPosition().y - control->GetPreviousPixelPosition().y};
        // Each move is rounded by itself before it is added, as the renderer does per message. Two
        // moves of 10.4 pixels make 20 this way, while rounding their sum would give 21.
        expectedX += int(std::lround(moved.x));
        expectedY += int(std::lround(moved.y));
        // Sent inside the loop, because the control only knows its present and its previous
        // position; one message after both steps would miss the first.
        Send(*renderer, cVQM3DRender::kMsgViewScrolled);
    }
    int x = 0, y = 0;
    renderer->GetPendingScrollOffset(x, y);
    // Guards the test itself: if the steps came to no pixels, a renderer that ignored scrolls
    // would pass as well.
    EXPECT_NE(expectedX, 0);
    EXPECT_EQ(x, expectedX);
    EXPECT_EQ(y, expectedY);
    EXPECT_EQ(renderer->GetViewChangeCount(), 2u);

    cVQMCameraControl::cViewState from{1, 0}, to{2, 0};
    cJXAutoRefCount<cJXMessage2Standard> zoomed(new cJXMessage2Standard);
    zoomed->SetType(cVQM3DRender::kMsgViewZoomedOrRotated);
    // The message carries bare pointers to these two locals, which therefore have to live until
    // DoMessage returns.
    zoomed->SetVoid1(&from);
    zoomed->SetVoid2(&to);
    renderer->DoMessage(zoomed);
    renderer->GetPendingScrollOffset(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(renderer->IsFullRedrawPending());
    control->Shutdown();
}
} // namespace

namespace
{
// A view object that does nothing when updated; the tests need it only for its identity and its
// place in the stage lists.
class cStageObject : public cVQMViewObject3D
{
public:
    bool Update(VQMDrawContext*) override { return true; }
};

using Object = cJXAutoRefCount<cStageObject>;

// Reduces the entries of a stage to their object pointers, in list order, so that a whole list can
// be compared at once. The pointers are plain ones and hold good only while the caller keeps its
// objects.
std::vector<cIVQMViewObject3D*> Listed(cVQM3DRender& renderer, int stage)
{
    std::vector<cIVQMViewObject3D*> listed;
    for (const VQMViewObjectInfo& entry : renderer.GetViewObjects(stage))
        listed.push_back(entry.mpObject);
    return listed;
}

TEST(RendererViewObjects, RunInAscendingPriorityThenRegistrationOrder)
{
    Renderer renderer(new cVQM3DRender);
    Object late(new cStageObject), first(new cStageObject), second(new cStageObject);
    // Registered first but with the highest number, so it has to move behind the other two, which
    // share priority 1000 and keep the order they were added in.
    ASSERT_TRUE(renderer->AddViewObject(late, 5, 1900));
    ASSERT_TRUE(renderer->AddViewObject(first, 5, 1000));
    ASSERT_TRUE(renderer->AddViewObject(second, 5, 1000));
    EXPECT_EQ(Listed(*renderer, 5), (std::vector<cIVQMViewObject3D*>{first, second, late}));
    // Stages 1 and 4 lie between stages that are accepted, so a plain range check on the number
    // would not be enough.
    for (int stage : {1, 4, -1, 6})
        EXPECT_FALSE(renderer->AddViewObject(first, stage, 0)) << stage;
    EXPECT_TRUE(renderer->FindViewObject(second));
    EXPECT_TRUE(renderer->RemoveViewObject(second));
    EXPECT_FALSE(renderer->FindViewObject(second));
    // Removing an object that is no longer listed changes nothing and answers false.
    EXPECT_FALSE(renderer->RemoveViewObject(second));
    EXPECT_EQ(Listed(*renderer, 5), (std::vector<cIVQMViewObject3D*>{first, late}));
}

// Objects of stages 0 and 2 are in the stored image; the others are drawn
// every frame.
TEST(RendererViewObjects, StaticStagesInvalidateTheStoredImage)
{
    const struct
    {
        int stage;
        bool invalidates;
    } cases[] = {{0, true}, {2, true}, {3, false}, {5, false}};
    for (const auto& c : cases)
    {
        Renderer renderer(new cVQM3DRender);
        Object object(new cStageObject);
        // The mark is a flag of its own that can be set without a driver, although there is then
        // no backing store to go with it.
        renderer->SetBackingStoreValid();
        ASSERT_TRUE(renderer->AddViewObject(object, c.stage, 0));
        EXPECT_EQ(renderer->IsBackingStoreValid(), !c.invalidates) << c.stage;
        // Set again, because adding may have cleared it; the removal is then judged by itself.
        renderer->SetBackingStoreValid();
        ASSERT_TRUE(renderer->RemoveViewObject(object));
        EXPECT_EQ(renderer->IsBackingStoreValid(), !c.invalidates) << c.stage;
    }
}
} // namespace

namespace
{
class cRedisplayedTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool IsInitialized() override { return true; }
};

// Terrain changes of kinds 1 to 3 are repaired in the next frame; others
// wait with the rest of the queue.
TEST(RendererMessages, TerrainRedisplayQueuesAnAreaRepair)
{
    cRedisplayedTerrain terrain;
    WL::spTerrain = &terrain;
    Renderer renderer(new cVQM3DRender);
    renderer->SetViewportSize(640, 480);
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
    cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
    control->SetViewportSize(640, 480);
    control->Init({240, 0, 560}, camera);
    renderer->SetCamera(camera);
    renderer->SetCameraControl(control);
    // On this message the renderer takes the terrain from the global into its draw context, so the
    // global has to be set beforehand.
    Send(*renderer, cVQM3DRender::kMsgCityInitialized);
    // Cleared before the redisplay messages are sent, which shows that the renderer goes on with
    // the terrain it took and does not look up the global again.
    WL::spTerrain = nullptr;
    EXPECT_EQ(renderer->GetDrawContext()->GetTerrain(), &terrain) << "drawers find the terrain there";
    // Kind 4 comes last on purpose: a change that can wait, following urgent ones, must not put
    // the repair off again.
    for (uint64 kind : {0u, 1u, 2u, 3u, 4u})
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQM3DRender::kMsgTerrainRedisplayed);
        // Each word packs two 16-bit numbers, the first in the upper half: 10 and 20 become
        // 0x000A0014.
        message->SetData1(10u << 16 | 20u);
        message->SetData2(30u << 16 | 40u);
        message->SetData3(0u << 16 | 50u);
        message->SetData4(kind);
        renderer->DoMessage(message);
    }
    // One area, repaired in the next frame once any change was urgent.
    const auto& queue = renderer->GetDirtyRectangleQueue();
    // The five messages name the same area, so they are merged into one entry instead of queueing
    // five.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].mType, cVQM3DRender::kDirtyMerged);
    EXPECT_EQ(renderer->GetDirtyQueueDueFrame(), -24);
    control->Shutdown();
}

TEST(RendererMessages, TerrainRedisplayWithoutTerrainQueuesNothing)
{
    Renderer renderer(new cVQM3DRender);
    // The renderer was never told of a city and so has no terrain, yet Send still expects the
    // message to count as handled.
    Send(*renderer, cVQM3DRender::kMsgTerrainRedisplayed);
    EXPECT_TRUE(renderer->GetDirtyRectangleQueue().empty());
}
} // namespace

namespace
{
// Every exemplar change reads the tuning again; a colour that is not four
// floats keeps what the draw context had.
TEST(RendererTuning, ExemplarChangeRereadsTheHighlightColours)
{
    Renderer renderer(new cVQM3DRender);
    ASSERT_TRUE(renderer->Init());
    // This refers to the renderer's own draw context, so it follows each later change and must not
    // be used once the renderer is released.
    const VQMDrawContext& context = *renderer->GetDrawContext();
    ASSERT_TRUE(context.IsInitialised());
    // Copied before any tuning is offered, since these are the values that slots 4 and 7 have to
    // keep.
    const cQ3DVector4 threeFloats = context.GetHighlightColor(4);
    const cQ3DVector4 fiveFloats = context.GetHighlightColor(7);

    cFakeExemplar tuning;
    cIKZPropertyHolder* holder = &tuning.mProperties;
    // Makes a different colour for each index, so that a value landing in the wrong slot is
    // noticed: slot 3 gets 0.15, 0.25, 0.5, 0.75.
    const auto colour = [](int i) { return std::vector<float>{0.05f * float(i), 0.25f, 0.5f, 0.75f}; };
    for (int i = 0; i < cVQM3DRender::kHighlightColorCount; ++i)
        cKZPropertyHelp::SetPropertyValue(holder, cVQM3DRender::kFirstHighlightColorProperty + uint32(i),
                                          colour(i));
    // One float too few here and one too many below, so the count has to be exactly four and not
    // just at least four.
    cKZPropertyHelp::SetPropertyValue(holder, cVQM3DRender::kFirstHighlightColorProperty + 4,
                                      std::vector<float>{1, 0, 0});
    cKZPropertyHelp::SetPropertyValue(holder, cVQM3DRender::kFirstHighlightColorProperty + 7,
                                      std::vector<float>{1, 0, 0, 1, 1});
    // Declared after the exemplar it serves, so that it is destroyed first.
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    resources
        ->mObjects[{cVQM3DRender::kTuningType, cVQM3DRender::kTuningGroup, cVQM3DRender::kTuningInstance}] =
        static_cast<cIKZResExemplar*>(&tuning);
    WL::spRM = resources;
    Send(*renderer, cVQM3DRender::kMsgExemplarChanged);
    for (int i = 0; i < cVQM3DRender::kHighlightColorCount; ++i)
    {
        const std::vector<float> expected = colour(i);
        const cQ3DVector4 want = i == 4   ? threeFloats
                                 : i == 7 ? fiveFloats
                                          : cQ3DVector4{expected[0], expected[1], expected[2], expected[3]};
        EXPECT_EQ(context.GetHighlightColor(i), want) << i;
    }

    cKZPropertyHelp::SetPropertyValue(holder, cVQM3DRender::kFirstHighlightColorProperty,
                                      std::vector<float>{1, 1, 0, 1});
    // The resource stays the same and only its content has changed, so this fails if the renderer
    // keeps the values of its first reading.
    Send(*renderer, cVQM3DRender::kMsgExemplarChanged);
    WL::spRM = nullptr;
    EXPECT_EQ(context.GetHighlightColor(0), (cQ3DVector4{1, 1, 0, 1}));
    // The renderer has to go before the static shutdown, as in the test of its last release.
    renderer = nullptr;
    cVQM3DRender::StaticShutdown();
}
} // namespace

namespace
{
// A founded city that reports its size in metres, as the city does.
class cRendererTestCity : public cSizedCity
{
public:
    using cSizedCity::cSizedCity;
    float SizeX() const override { return float(CellCountX()) * CellWidthX(); }
    float SizeZ() const override { return float(CellCountZ()) * CellWidthZ(); }
};

// The camera control learns the city's size from the view before the
// renderer's view utilities do; the scroll bounds must follow the city the
// player sees, not the size the utilities start with.
TEST(RendererMessages, TheScrollBoundsFollowTheCityOnceItIsInitialised)
{
    constexpr float kSide = 1024;
    // Beside the city the bounds leave 500 m across the screen, which the
    // view's quarter-turn offset sets askew on the ground.
    constexpr float kBeside = 1000;
    Renderer renderer(new cVQM3DRender);
    renderer->SetViewportSize(640, 480);
    ASSERT_TRUE(renderer->Init());
    cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
    cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
    control->SetViewportSize(640, 480);
    renderer->SetCamera(camera);
    renderer->SetCameraControl(control);
    // Set before the control is initialised and scrolled, so that it works with this renderer's
    // own utilities.
    WL::spViewUtilities = renderer->GetViewUtilities();
    control->Init({kSide / 2, 0, kSide / 2}, camera);
    control->SetCitySize(kSide, kSide);
    {
        // 1024 / 16 makes 64 cells a side. The city is gone at the closing brace, so the bounds
        // checked below rest on what the renderer took from it while handling the message.
        const cRendererTestCity city(int32(kSide / 16), int32(kSide / 16));
        Send(*renderer, cVQM3DRender::kMsgCityInitialized);
    }

    // Right, down-right, down, down-left and left on the screen: the sides
    // and the near corner, where the bounds hold close to the city.
    for (const float eighths : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f})
    {
        // Each direction starts again from the centre, so that where the last one ended has no
        // part in the result.
        ASSERT_TRUE(control->SetViewTargetPosition({kSide / 2, 0, kSide / 2}));
        // One eighth is a quarter of pi, or 45 degrees. A hundred steps of 10 push on in one
        // direction, and the target must still lie between -1000 and 2024 on both axes.
        for (int frame = 0; frame < 100; ++frame)
            control->ScrollByViewportAngle(eighths * std::numbers::pi_v<float> / 4, 10);
        cQ3DVector3 target;
        control->GetViewTargetPosition(target);
        EXPECT_GE(target.x, -kBeside) << eighths;
        EXPECT_LE(target.x, kSide + kBeside) << eighths;
        EXPECT_GE(target.z, -kBeside) << eighths;
        EXPECT_LE(target.z, kSide + kBeside) << eighths;
    }
    // The utilities belong to the renderer, so the global lets go of them before the renderer
    // shuts down.
    WL::spViewUtilities = nullptr;
    control->Shutdown();
    renderer->Shutdown();
}
} // namespace
