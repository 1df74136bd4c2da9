#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "Platform/DirectX/tests/RecordingGL.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

namespace
{
using Renderer = cJXAutoRefCount<cVQM3DRender>;

// The window the driver draws into is framebuffer 7, not 0, unless a test
// makes it the default framebuffer.
constexpr GLint kWindowFramebuffer = 7;
constexpr GLuint kStoreFramebuffer = 30;
GLenum sStoreStatus = GL_FRAMEBUFFER_COMPLETE;
GLint sWindowFramebuffer = kWindowFramebuffer;

void StoreBindings(GLenum name, GLint* values)
{
    RecordedCalls().push_back({"GetIntegerv", {double(name)}});
    *values = name == GL_RENDERBUFFER_BINDING ? 0 : sWindowFramebuffer;
}

void StoreFramebufferNames(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        names[i] = kStoreFramebuffer + GLuint(i);
}

void StoreRenderbufferNames(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        names[i] = 21 + GLuint(i);
}

GLenum StoreStatus(GLenum)
{
    return sStoreStatus;
}

// Blits as (source x0 y0 x1 y1, destination x0 y0 x1 y1), GL rows from the
// bottom; and the framebuffers they read and drew.
struct cStoreBlit
{
    std::vector<double> rect;
    double read;
    double draw;
    bool operator==(const cStoreBlit&) const = default;
};

void PrintTo(const cStoreBlit& blit, std::ostream* out)
{
    for (double value : blit.rect)
        *out << value << " ";
    *out << "read " << blit.read << " draw " << blit.draw;
}

std::vector<cStoreBlit> StoreBlits()
{
    std::vector<cStoreBlit> blits;
    double read = 0, draw = 0;
    for (const RecordedCall& call : RecordedCalls())
    {
        if (call.name == "BindFramebuffer" && call.arguments[0] == GL_READ_FRAMEBUFFER)
            read = call.arguments[1];
        else if (call.name == "BindFramebuffer" && call.arguments[0] == GL_DRAW_FRAMEBUFFER)
            draw = call.arguments[1];
        else if (call.name == "BlitFramebuffer")
        {
            EXPECT_EQ(call.arguments[8],
                      double(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
            EXPECT_EQ(call.arguments[9], double(GL_NEAREST));
            blits.push_back({{call.arguments.begin(), call.arguments.begin() + 8}, read, draw});
        }
    }
    return blits;
}

// Writes down the update reason and the stage each time it is drawn.
class cReasonObject : public cVQMViewObject3D
{
public:
    explicit cReasonObject(cVQM3DRender& renderer) : mRenderer(renderer) {}
    bool Update(VQMDrawContext*) override
    {
        mReasons.push_back(mRenderer.GetUpdateReason());
        return true;
    }
    cVQM3DRender& mRenderer;
    std::vector<int32> mReasons;
};

// Writes down the rectangle the view culls against each time it is drawn.
class cDrawRectObject : public cVQMViewObject3D
{
public:
    explicit cDrawRectObject(cVQM3DRender& renderer) : mRenderer(renderer) {}
    bool Update(VQMDrawContext*) override
    {
        int topLeft[2] = {};
        int bottomRight[2] = {};
        mRenderer.GetViewUtilities()->GetDrawRect(topLeft, bottomRight);
        mRects.push_back({topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]});
        return true;
    }
    cVQM3DRender& mRenderer;
    std::vector<cJXRect> mRects;
};

class RendererBackingStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The renderer's shared state starts from its defaults, whatever an
        // earlier test of the program left in it.
        cVQM3DRender::StaticShutdown();
        RecordedCalls().clear();
        sStoreStatus = GL_FRAMEBUFFER_COMPLETE;
        sWindowFramebuffer = kWindowFramebuffer;
        MacGLTable table = RecordingTable();
        table.GetIntegerv = &StoreBindings;
        table.GenFramebuffers = &StoreFramebufferNames;
        table.GenRenderbuffers = &StoreRenderbufferNames;
        table.CheckFramebufferStatus = &StoreStatus;
        MacGL::Use(table);
        mpDriver = new cDrawRecordingDriver;
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetViewportSize(800, 600);
        mpRenderer->SetGDriver(mpDriver);
        mpRenderer->Init();
        RecordedCalls().clear();
    }
    void TearDown() override
    {
        mpStatic = nullptr;
        mpRenderer = nullptr;
        cVQM3DRender::StaticShutdown();
        mpDriver->Release();
        MacGL::Use(MacGLTable{});
        RecordedCalls().clear();
    }
    // A renderer made anew under the properties.
    void RestartWith(cVQMRenderProperties* properties)
    {
        WL::spRenderProperties = properties;
        mpRenderer = new cVQM3DRender;
        mpRenderer->SetViewportSize(800, 600);
        mpRenderer->SetGDriver(mpDriver);
        mpRenderer->Init();
        WL::spRenderProperties = nullptr;
    }
    // Attaches the driver, draws the first frame into the store and starts
    // the recording afresh.
    void StartWithStore()
    {
        mpRenderer->SetGDriver(mpDriver);
        mpStatic = new cReasonObject(*mpRenderer);
        mpRenderer->AddViewObject(mpStatic, 0, 0);
        ASSERT_TRUE(mpRenderer->Draw());
        ASSERT_TRUE(mpRenderer->IsBackingStoreValid());
        RecordedCalls().clear();
        mpDriver->mCalls.clear();
        mpDriver->mbLogging = true;
        mpStatic->mReasons.clear();
    }

    cDrawRecordingDriver* mpDriver = nullptr;
    Renderer mpRenderer;
    cJXAutoRefCount<cReasonObject> mpStatic;
};

// Colour laid out as the window keeps it (blue first) and depth with stencil
// as the window has them: restoring is then a copy, not a conversion.
TEST_F(RendererBackingStore, IsMadeOfTheWindowsFormatsAndRestoresTheBindings)
{
    ASSERT_TRUE(cVQM3DRender::CreateBackingStore());
    ASSERT_TRUE(mpRenderer->HasBackingStore());
    EXPECT_TRUE(mpRenderer->GetBackingStoreEnabled());
    const auto colour = CallsNamed("TexImage2D");
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(std::vector<double>(colour[0].arguments.begin(), colour[0].arguments.begin() + 8),
              (std::vector<double>{GL_TEXTURE_2D, 0, GL_RGBA, 800, 600, 0, GL_BGRA, GL_UNSIGNED_BYTE}));
    const auto attached = CallsNamed("FramebufferTexture2D");
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0].arguments[1], double(GL_COLOR_ATTACHMENT0));
    const auto storage = CallsNamed("RenderbufferStorage");
    ASSERT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage[0].arguments, (std::vector<double>{GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 800, 600}));
    const auto bindings = CallsNamed("BindFramebuffer");
    ASSERT_GE(bindings.size(), 3u);
    EXPECT_EQ(bindings[bindings.size() - 2].arguments, (std::vector<double>{GL_READ_FRAMEBUFFER, 7}));
    EXPECT_EQ(bindings.back().arguments, (std::vector<double>{GL_DRAW_FRAMEBUFFER, 7}));
    EXPECT_EQ(CallsNamed("BindTexture").back().arguments, (std::vector<double>{GL_TEXTURE_2D, 7}));
}

TEST_F(RendererBackingStore, AnIncompleteFrameBufferLeavesFramesWithoutStore)
{
    sStoreStatus = GL_FRAMEBUFFER_UNSUPPORTED;
    EXPECT_FALSE(cVQM3DRender::CreateBackingStore());
    EXPECT_FALSE(mpRenderer->HasBackingStore());
    // The old store and the incomplete one.
    EXPECT_EQ(CallsNamed("DeleteFramebuffers").size(), 2u);
    mpRenderer->SetBackingStoreEnabled(true);
    EXPECT_FALSE(mpRenderer->GetBackingStoreEnabled());
    cJXAutoRefCount<cReasonObject> object(new cReasonObject(*mpRenderer));
    mpRenderer->AddViewObject(object, 0, 0);
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(mpRenderer->Draw());
    // The static part is drawn every frame and nothing is copied.
    EXPECT_EQ(object->mReasons.size(), 3u);
    EXPECT_TRUE(CallsNamed("BlitFramebuffer").empty());
}

// The store holds the unshaken image: saving shifts back by the shake,
// restoring shifts forward by it. The default framebuffer keeps its rows top
// down: the store of such a window is filled upside down in GL's terms, so
// that copies keep the rows' order in memory, and a restore still puts every
// row back where it was saved.
TEST_F(RendererBackingStore, CopiesFollowTheShakeWithRowsFromTheBottom)
{
    const struct
    {
        GLint window;
        std::vector<cStoreBlit> expected;
    } cases[] = {
        {kWindowFramebuffer,
         {
             {{5, 3, 800, 600, 0, 0, 795, 597}, kWindowFramebuffer, kStoreFramebuffer},
             {{0, 0, 795, 597, 5, 3, 800, 600}, kStoreFramebuffer, kWindowFramebuffer},
             {{790, 570, 800, 590, 785, 567, 795, 587}, kWindowFramebuffer, kStoreFramebuffer},
         }},
        {0,
         {
             {{5, 3, 800, 600, 0, 600, 795, 3}, 0, kStoreFramebuffer},
             {{0, 600, 795, 3, 5, 3, 800, 600}, kStoreFramebuffer, 0},
             {{790, 570, 800, 590, 785, 33, 795, 13}, 0, kStoreFramebuffer},
         }},
    };
    mpRenderer->SetGDriver(mpDriver);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.window);
        RecordedCalls().clear();
        sWindowFramebuffer = c.window;
        mpRenderer->SetShakeOffset(5, -3);
        EXPECT_TRUE(mpRenderer->SaveBackingStore());
        mpRenderer->RestoreBackingStore();
        EXPECT_TRUE(mpRenderer->SaveBackingStore(790, 10, 40, 20));
        EXPECT_EQ(StoreBlits(), c.expected);
    }
    EXPECT_FALSE(mpRenderer->SaveBackingStore(10, 10, 0, 5));
    // Wholly outside once shifted: nothing to copy, and nothing lost.
    mpRenderer->SetShakeOffset(0, 0);
    EXPECT_TRUE(mpRenderer->SaveBackingStore(900, 10, 40, 20));
    EXPECT_EQ(StoreBlits().size(), 3u);
}

TEST_F(RendererBackingStore, ScissorIsOffDuringTheBlitOnly)
{
    MacGLTable table = MacGL::Get();
    table.IsEnabled = [](GLenum cap) -> GLboolean { return cap == GL_SCISSOR_TEST; };
    MacGL::Use(table);
    mpRenderer->SetGDriver(mpDriver);
    RecordedCalls().clear();
    mpRenderer->RestoreBackingStore();
    std::vector<std::string> names;
    for (const RecordedCall& call : RecordedCalls())
        if (call.name == "Disable" || call.name == "Enable" || call.name == "BlitFramebuffer")
            names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Disable", "BlitFramebuffer", "Enable"}));
}

TEST_F(RendererBackingStore, UrgencyBringsTheRepairForward)
{
    // Frames waited until the repair, with four frames of merging.
    const struct
    {
        int32 urgency;
        int frames;
    } cases[] = {{8, 1}, {2, 3}, {0, 5}};
    for (const auto& c : cases)
    {
        StartWithStore();
        mpRenderer->AddDirtyRectangle(cVQM3DRender::kDirtyArea, {100, 100, 200, 150}, nullptr, c.urgency);
        int frames = 0;
        while (!mpRenderer->GetDirtyRectangleQueue().empty() && frames < 10)
        {
            ++frames;
            ASSERT_TRUE(mpRenderer->Draw());
        }
        EXPECT_EQ(frames, c.frames) << "urgency " << c.urgency;
        // The repair redraws the static part clipped to the rectangle and
        // copies just that into the store.
        EXPECT_EQ(mpStatic->mReasons, (std::vector<int32>{cVQM3DRender::kReasonRepair}));
        EXPECT_EQ(mpDriver->mCalls.front(), "SetViewport 100 450 100 50");
        EXPECT_EQ(StoreBlits().back(), (cStoreBlit{{100, 450, 200, 500, 100, 450, 200, 500}, 7, 30}));
        TearDown();
        SetUp();
    }
}

// The moving part is drawn over the whole view after a repair, so that what
// moves outside the repaired rectangle is not culled; shown update regions
// keep the rectangle.
TEST_F(RendererBackingStore, TheMovingPartCullsAgainstTheWholeViewAfterARepair)
{
    for (const bool showRegions : {false, true})
    {
        cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
        properties->SetBoolValue(properties->BoolPropertyIDFromName("ShowUpdateRegions"), showRegions);
        RestartWith(properties);
        cJXAutoRefCount<cQ3DCamera> camera(new cQ3DCamera);
        cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
        control->SetViewportSize(800, 600);
        control->Init({240, 0, 560}, camera);
        mpRenderer->SetCamera(camera);
        mpRenderer->SetCameraControl(control);
        mpRenderer->GetViewUtilities()->UpdateCameraPosition(control);
        cJXAutoRefCount<cDrawRectObject> moving(new cDrawRectObject(*mpRenderer));
        mpRenderer->AddViewObject(moving, 5, 0);
        StartWithStore();
        moving->mRects.clear();
        mpRenderer->AddDirtyRectangle(cVQM3DRender::kDirtyArea, {100, 100, 200, 150}, nullptr, 8);
        ASSERT_TRUE(mpRenderer->Draw());
        ASSERT_EQ(mpStatic->mReasons, (std::vector<int32>{cVQM3DRender::kReasonRepair}));
        const cJXRect expected = showRegions ? cJXRect{100, 100, 200, 150} : cJXRect{0, 0, 800, 600};
        EXPECT_EQ(moving->mRects, (std::vector<cJXRect>{expected})) << "update regions shown " << showRegions;
        control->Shutdown();
        TearDown();
        SetUp();
    }
}

// Without partial copies a repair cannot update its rectangle of the store:
// the whole view is stored after the repairs instead, and scrolls redraw.
TEST_F(RendererBackingStore, WithoutPartialCopiesRepairsStoreTheWholeView)
{
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    properties->SetBoolValue(cIVQMRenderProperties::kNoPartialBackingStoreCopies, true);
    RestartWith(properties);
    cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
    changed->SetType(cVQM3DRender::kMsgRenderPropertiesChanged);
    mpRenderer->DoMessage(changed);
    StartWithStore();
    mpRenderer->AddDirtyRectangle(cVQM3DRender::kDirtyArea, {100, 100, 200, 150}, nullptr, 8);
    ASSERT_TRUE(mpRenderer->Draw());
    EXPECT_EQ(mpStatic->mReasons, (std::vector<int32>{cVQM3DRender::kReasonRepair}));
    const auto blits = StoreBlits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits.back(), (cStoreBlit{{0, 0, 800, 600, 0, 0, 800, 600}, 7, 30}));
    EXPECT_TRUE(mpRenderer->IsBackingStoreValid());
    EXPECT_FALSE(mpRenderer->AttemptTranslatedViewUpdate(10, 0));
}

TEST_F(RendererBackingStore, SmallScrollsMoveTheStoredImageAndDrawTheStrips)
{
    StartWithStore();
    mpRenderer->AddDirtyRectangle(cVQM3DRender::kDirtyArea, {100, 100, 200, 150}, nullptr, 0);
    ASSERT_TRUE(mpRenderer->AttemptTranslatedViewUpdate(100, -50));
    const auto blits = StoreBlits();
    ASSERT_EQ(blits.size(), 2u);
    // Moved left by 100 and up by 50; then saved whole.
    EXPECT_EQ(blits[0], (cStoreBlit{{100, 0, 800, 550, 0, 50, 700, 600}, 30, 7}));
    EXPECT_EQ(blits[1], (cStoreBlit{{0, 0, 800, 600, 0, 0, 800, 600}, 7, 30}));
    // The right strip over the full height, then the bottom one beside it.
    const std::vector<std::string> strips = {"SetViewport 700 0 100 600", "SetViewport 0 0 700 50"};
    std::vector<std::string> viewports;
    for (const std::string& call : mpDriver->mCalls)
        if (call.starts_with("SetViewport"))
            viewports.push_back(call);
    EXPECT_EQ(viewports, strips);
    EXPECT_EQ(mpStatic->mReasons,
              (std::vector<int32>{cVQM3DRender::kReasonScroll, cVQM3DRender::kReasonScroll}));
    EXPECT_EQ(mpRenderer->GetDirtyRectangleQueue().front().mRect, (cJXRect{0, 50, 100, 100}));
    EXPECT_EQ(mpRenderer->GetViewCleanupRect(), (cJXRect{0, 0, 700, 550}));
    EXPECT_TRUE(mpRenderer->IsViewCleanupPending());
    EXPECT_TRUE(mpRenderer->IsBackingStoreValid());
}

TEST_F(RendererBackingStore, ScrollsOfFourteenSixteenthsRedrawWhole)
{
    for (int32 dx : {700, -700})
    {
        StartWithStore();
        EXPECT_FALSE(mpRenderer->AttemptTranslatedViewUpdate(dx, 0));
        EXPECT_TRUE(StoreBlits().empty());
        EXPECT_FALSE(mpRenderer->IsBackingStoreValid());
        EXPECT_TRUE(mpRenderer->IsFullRedrawPending());
        EXPECT_EQ(mpRenderer->GetUpdateReason(), cVQM3DRender::kReasonScroll);
        mpRenderer->Draw();
        EXPECT_EQ(mpStatic->mReasons, (std::vector<int32>{cVQM3DRender::kReasonScroll}));
        TearDown();
        SetUp();
    }
    StartWithStore();
    EXPECT_TRUE(mpRenderer->AttemptTranslatedViewUpdate(699, 524));
}

uint64 sCleanupClock = 1;

uint64 CleanupClock()
{
    return sCleanupClock;
}

// Copied pixels are redrawn in 64-pixel strips once the view has rested
// ten seconds.
TEST_F(RendererBackingStore, CleanupRepairsStripsAfterTheDelay)
{
    cJXTimer::SetTickSource(&CleanupClock);
    StartWithStore();
    ASSERT_TRUE(mpRenderer->AttemptTranslatedViewUpdate(-680, 0));
    ASSERT_EQ(mpRenderer->GetViewCleanupRect(), (cJXRect{680, 0, 800, 600}));
    mpStatic->mReasons.clear();
    mpRenderer->DoViewCleanup();
    sCleanupClock += 10000;
    mpRenderer->DoViewCleanup();
    EXPECT_TRUE(mpStatic->mReasons.empty());
    sCleanupClock += 1;
    mpRenderer->DoViewCleanup();
    EXPECT_EQ(mpRenderer->GetViewCleanupRect(), (cJXRect{744, 0, 800, 600}));
    mpRenderer->DoViewCleanup();
    EXPECT_FALSE(mpRenderer->IsViewCleanupPending());
    EXPECT_EQ(mpStatic->mReasons,
              (std::vector<int32>{cVQM3DRender::kReasonCleanup, cVQM3DRender::kReasonCleanup}));
    cJXTimer::SetTickSource(nullptr);
}
} // namespace

namespace
{
struct cQueuedRect
{
    int32 type;
    cJXRect rect;
    bool operator==(const cQueuedRect&) const = default;
};

std::vector<cQueuedRect> Queued(cVQM3DRender& renderer)
{
    std::vector<cQueuedRect> queued;
    for (const VQMDirtyRectangleQueueItem& item : renderer.GetDirtyRectangleQueue())
        queued.push_back({item.mType, item.mRect});
    return queued;
}

Renderer QueueRenderer()
{
    Renderer renderer(new cVQM3DRender);
    renderer->SetViewportSize(640, 480);
    return renderer;
}

TEST(RendererDirtyQueue, ClipsToTheViewAndDropsWhatLiesOutside)
{
    Renderer renderer = QueueRenderer();
    for (cJXRect outside : {cJXRect{-20, 10, 0, 30}, cJXRect{640, 10, 700, 30}, cJXRect{10, -9, 30, 0},
                            cJXRect{10, 480, 30, 500}})
        renderer->AddDirtyRectangle(3, outside, nullptr, 0);
    EXPECT_TRUE(renderer->GetDirtyRectangleQueue().empty());
    renderer->AddDirtyRectangle(3, {-10, 470, 20, 500}, nullptr, 0);
    EXPECT_EQ(Queued(*renderer), (std::vector<cQueuedRect>{{3, {0, 470, 20, 480}}}));
    EXPECT_EQ(renderer->GetDirtyQueueArea(), 200);
}

TEST(RendererDirtyQueue, ARectangleInsideAQueuedOneAddsNoArea)
{
    Renderer renderer = QueueRenderer();
    renderer->AddDirtyRectangle(3, {100, 100, 200, 200}, nullptr, 0);
    renderer->AddDirtyRectangle(2, {120, 120, 130, 130}, nullptr, 0);
    EXPECT_EQ(Queued(*renderer), (std::vector<cQueuedRect>{{6, {100, 100, 200, 200}}}));
    EXPECT_EQ(renderer->GetDirtyQueueArea(), 10000);
}

// Two 50 by 50 squares side by side: a gap of g columns wastes 50 g pixels.
TEST(RendererDirtyQueue, MergesWhenTheWasteIsAtMost2500Pixels)
{
    const struct
    {
        int32 gap;
        bool merged;
    } cases[] = {{0, true}, {50, true}, {51, false}};
    for (const auto& c : cases)
    {
        Renderer renderer = QueueRenderer();
        renderer->AddDirtyRectangle(3, {0, 0, 50, 50}, nullptr, 0);
        renderer->AddDirtyRectangle(3, {50 + c.gap, 0, 100 + c.gap, 50}, nullptr, 0);
        EXPECT_EQ(renderer->GetDirtyRectangleQueue().size(), c.merged ? 1u : 2u) << "gap " << c.gap;
    }
}

// A model drawn alone costs little, so it merges only with near overlap.
TEST(RendererDirtyQueue, AddedModelsMergeLessReadily)
{
    for (int32 type : {0, 3})
    {
        Renderer renderer = QueueRenderer();
        renderer->AddDirtyRectangle(type, {0, 0, 50, 50}, nullptr, 0);
        renderer->AddDirtyRectangle(3, {51, 0, 101, 50}, nullptr, 0);
        EXPECT_EQ(renderer->GetDirtyRectangleQueue().size(), type == 0 ? 2u : 1u) << type;
    }
}

TEST(RendererDirtyQueue, SixteenQueuedRectanglesMergeAnyNewOne)
{
    Renderer renderer = QueueRenderer();
    // 40-pixel squares too far apart to merge on their own.
    for (int32 i = 0; i < 16; ++i)
    {
        const int32 x = i % 4 * 150;
        const int32 y = i / 4 * 110;
        renderer->AddDirtyRectangle(3, {x, y, x + 40, y + 40}, nullptr, 0);
    }
    ASSERT_EQ(renderer->GetDirtyRectangleQueue().size(), 16u);
    renderer->AddDirtyRectangle(3, {600, 440, 640, 480}, nullptr, 0);
    EXPECT_EQ(renderer->GetDirtyRectangleQueue().size(), 16u);
}

// A grown rectangle that now covers others is queued again and takes them in.
TEST(RendererDirtyQueue, MergesCascade)
{
    Renderer renderer = QueueRenderer();
    renderer->AddDirtyRectangle(3, {0, 0, 100, 100}, nullptr, 0);
    renderer->AddDirtyRectangle(3, {0, 200, 100, 300}, nullptr, 0);
    renderer->AddDirtyRectangle(3, {0, 100, 100, 200}, nullptr, 0);
    EXPECT_EQ(Queued(*renderer), (std::vector<cQueuedRect>{{6, {0, 0, 100, 300}}}));
}

TEST(RendererDirtyQueue, ReachingTheAreaLimitRedrawsWhole)
{
    Renderer renderer = QueueRenderer();
    renderer->SetViewportSize(46341, 46341);
    renderer->AddDirtyRectangle(3, {0, 0, 46341, 46341}, nullptr, 0);
    EXPECT_TRUE(renderer->IsFullRedrawPending());
    EXPECT_EQ(renderer->GetUpdateReason(), cVQM3DRender::kReasonOverflow);
    EXPECT_TRUE(renderer->GetDirtyRectangleQueue().empty());
}
} // namespace

namespace
{
TEST(RendererViewportRectangles, ColoursRoundToTheNearestByte)
{
    const struct
    {
        float value;
        uint8 byte;
    } cases[] = {{0.0f, 0}, {0.25f, 64}, {0.5f, 128}, {0.998f, 255}, {1.0f, 255}, {-0.1f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cVQM3DRender::ViewportColorByte(c.value), c.byte) << c.value;
}

// Plain rectangles always pass the depth test; textured ones only where
// nearer. Both are one quad through the UI camera.
TEST(RendererViewportRectangles, DrawOneQuadWithTheirDepthTest)
{
    cDrawRecordingDriver* driver = new cDrawRecordingDriver;
    {
        cJXAutoRefCount<cVQM3DRender> renderer(new cVQM3DRender);
        renderer->SetViewportSize(800, 600);
        renderer->SetGDriver(driver);
        ASSERT_TRUE(renderer->Init());
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        driver->mLog.clear();
        renderer->DrawViewportRectangle({10, 20, 110, 220}, grey, true, true);
        EXPECT_EQ(driver->Lines("DepthFunc"), (std::vector<std::string>{"DepthFunc 7"}));
        EXPECT_EQ(driver->Lines("DrawArrays"), (std::vector<std::string>{"DrawArrays 6 0 4"}));
        driver->mLog.clear();
        renderer->DrawTexturedViewportRectangle({10, 20, 110, 220}, 5, 100.0f, true, true);
        EXPECT_EQ(driver->Lines("DepthFunc"), (std::vector<std::string>{"DepthFunc 3"}));
        EXPECT_EQ(driver->Count("SetTexture 0 5"), 1u);
        EXPECT_EQ(driver->Lines("DrawArrays"), (std::vector<std::string>{"DrawArrays 6 0 4"}));
        renderer->DrawViewportRectangle({10, 20, 10, 220}, grey, true, true);
        EXPECT_EQ(driver->Count("DrawArrays"), 1u);
    }
    cVQM3DRender::StaticShutdown();
    driver->Release();
}
} // namespace
