/*
 * Drives the vehicle view through real passes and checks its indicators in two ways: by the track
 * info kept under a handle, and by the textured quads that reach a recording driver. The base
 * fixture points the application's global services at its own members, replaces the view's clock
 * with a number it moves by hand, and only then initialises the view; Frame advances that clock
 * and runs one pass. A second fixture, on a temporary folder, looks at resident and situation
 * pictures without drawing. A third extends the first with a resource manager, materials and a
 * light, so that the driven vehicle's arrow is a real model.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/Glyphs/GlyphWorld.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <optional>

namespace
{
using tIndicatorView = cVQMDispatchVehicleView;
using tIndicatorOccupant = cJXAutoRefCount<cTestOccupant>;

// Keeps every textured quad drawn: its texture and corners (x, y, z, u, v).
class cIndicatorDriver : public cDrawRecordingDriver
{
public:
    struct cQuad
    {
        uint32 texture;
        float corners[4][5];
    };

    void SetTexture(uint32 stage, uint32 texture) override
    {
        // A kept quad records one texture, that of stage 0. Calls for other stages still go to the
        // base, so its log stays complete.
        if (stage == 0)
            mTexture = texture;
        cDrawRecordingDriver::SetTexture(stage, texture);
    }
    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) override
    {
        mFormat = format;
        // Just the pointer is kept, and DrawArrays reads through it later. The caller's vertices
        // have to stay alive until then and lie packed, five floats to a vertex.
        mpData = static_cast<const float*>(data);
        return cDrawRecordingDriver::InterleavedArrays(format, stride, data);
    }
    void DrawArrays(eGDPrimType kind, int32 first, int32 count) override
    {
        cDrawRecordingDriver::DrawArrays(kind, first, count);
        // Keeps single quads with a position and a texture coordinate. Other draws are passed on
        // to the base but do not appear in mQuads, so an empty list does not mean that nothing was
        // drawn.
        if (kind != kGDPrimQuads || mFormat != kGDVertexFormatV3F_T2F || count != 4)
            return;
        cQuad quad{mTexture, {}};
        // Skips to the first vertex in floats: first = 4 starts at float 20. The copy then takes 4
        // x 5 floats, 80 bytes, so the quad outlives the view's buffer.
        std::memcpy(quad.corners, mpData + size_t(first) * 5, sizeof quad.corners);
        mQuads.push_back(quad);
    }
    // Counts draws, not indicators: a target on screen, which is drawn in two passes, counts as
    // two.
    int CountTexture(uint32 texture) const
    {
        return int(std::count_if(mQuads.begin(), mQuads.end(),
                                 [&](const cQuad& quad) { return quad.texture == texture; }));
    }

    std::vector<cQuad> mQuads;

private:
    uint32 mTexture = 0;
    eGDVertexFormat mFormat = kGDVertexFormatV3F;
    const float* mpData = nullptr;
};

// As the tests below pair them: dispatch, other dispatch, a resident's frame, situation vehicle
// and situation target. The same numbers serve as driver textures, which lets a test tell from a
// quad which kind was drawn.
constexpr uint32 kKindInstances[] = {0x144161A1, 0x144161A2, 0x144161A3, 0x2BB12D1F, 0x4BB0ECF3};
} // namespace

// The view over a 640 x 480 city view looking at the middle of a 4096 m
// city, with its kind textures, the call-number font and a clock the test
// moves.
class DispatchVehicleView : public CameraViewFixture
{
protected:
    void SetUp() override
    {
        for (const uint32 instance : kKindInstances)
            mFactory.KnowByKey(tIndicatorView::kKindTextureGroup, instance, 64, 64);
        // These globals point into the fixture and have to be set before the view's Init. TearDown
        // clears them again, because they outlive the fixture.
        WL::spTextureBindingFactory = &mFactory;
        WL::spGlyphTextureManager = mGlyphs.mManager;
        WL::spRenderer = &mRenderer;
        mGlyphs.mControls->SetSystemFont(int(tIndicatorView::kCallNumberFont), mGlyphs.mpFontA);
        // The properties are a plain member, not made with new. A reference of the fixture's own
        // keeps the count above zero when a user takes one and gives it back.
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.SetViewUtilities(&mUtilities);
        mContext.SetRenderer(&mRenderer);
        mContext.SetCamera(mCamera);
        mContext.Init();
        tIndicatorView::SetTimerSource([this] { return mMicroseconds; });
        mView->Init();
        // A first pass at the starting time gives the view a moment to measure from, so that the
        // next Frame(250) counts as 250 ms.
        Frame(0);
    }
    void TearDown() override
    {
        // The view goes first, while the globals it was initialised with are still in place.
        mView->Shutdown();
        // The timer source is static and its lambda holds this fixture's address, so it must be
        // emptied before the fixture is gone.
        tIndicatorView::SetTimerSource({});
        tIndicatorView::ResetTimer();
        WL::spRenderer = nullptr;
        WL::spGlyphTextureManager = nullptr;
        WL::spTextureBindingFactory = nullptr;
    }

    // A pass after ms milliseconds.
    void Frame(float ms)
    {
        // The clock runs in microseconds: Frame(250) moves it on by 250000.
        mMicroseconds += uint64(ms * 1000.0f);
        // Cleared before the pass, so mQuads holds the draws of the latest pass alone. The
        // driver's log is not cleared here.
        mDriver.mQuads.clear();
        mView->Update(&mContext);
    }
    // An occupant of the type standing on the ground under the view's pixel.
    tIndicatorOccupant OccupantAt(float x, float y, uint32 type = cIVQMOccupant::kTypeVehicle)
    {
        // The pixel may lie outside the 640 x 480 view, as x = -2000 does. Its ground point
        // becomes the middle of a box 2 m square. Tests that pass the result straight to
        // TrackOccupant hold no reference themselves and rely on the view to keep the occupant
        // alive.
        float ground[3];
        EXPECT_TRUE(mUtilities.GetViewportPointIntersectionWithGroundPlane(int(x), int(y), ground));
        return tIndicatorOccupant(
            new cTestOccupant(ground[0] - 1, ground[2] - 1, ground[0] + 1, ground[2] + 1, type));
    }
    cJXPoint Projected(cIVQMOccupant* occupant)
    {
        float at[3];
        occupant->GetPosition(at);
        mUtilities.ProjectPointToViewportCoordinates2D(at);
        // The projection overwrites the world position with viewport coordinates, which are
        // rounded to whole pixels here; tests that compare with them allow for that.
        return {int32(std::lround(at[0])), int32(std::lround(at[1]))};
    }
    // Refers into the track info, so the handle must still be tracked, and a later pass may change
    // the rectangle. Tests that compare two passes take a copy.
    const cJXRect& RectOf(uint32 handle) { return mView->GetTrackInfo(handle)->lastIconRect; }
    // The fake factory's driver texture is the instance.
    static uint32 KindTexture(uint32 instance) { return instance; }

    cGlyphWorld mGlyphs;
    cFakeTextureBindingFactory mFactory;
    cVQMRenderProperties mProperties;
    cIndicatorDriver mDriver;
    VQMDrawContext mContext;
    uint64 mMicroseconds = 1'000'000;
    // Declared last and so destroyed first, before the context, driver and factories above it.
    cJXAutoRefCount<tIndicatorView> mView{new tIndicatorView};
};

TEST_F(DispatchVehicleView, HandlesCountUpAndUnknownHandlesChangeNothing)
{
    tIndicatorOccupant car = OccupantAt(320, 240);
    const uint32 first = mView->TrackOccupant(car, tIndicatorView::kTrackerDispatch, 7, nullptr);
    const uint32 second = mView->TrackOccupant(car, tIndicatorView::kTrackerDispatch, 8, nullptr);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);
    // A null occupant gets 0 and uses up no handle. If the first two are 1 and 2, the next
    // successful call below gets 3, although this one came in between and handle 1 has been freed.
    EXPECT_EQ(mView->TrackOccupant(nullptr, tIndicatorView::kTrackerDispatch, 1, nullptr), 0u);
    EXPECT_FALSE(mView->UntrackOccupant(0, true));
    EXPECT_FALSE(mView->UntrackOccupant(second + 100, true));
    EXPECT_EQ(mView->GetLastScreenIconRect(second + 100), nullptr);
    ASSERT_TRUE(mView->UntrackOccupant(first, true));
    EXPECT_EQ(mView->TrackOccupant(car, tIndicatorView::kTrackerDispatch, 9, nullptr), second + 1)
        << "a handle is never given twice";
}

TEST_F(DispatchVehicleView, AKindsMaximumRefusesTrackingAndZeroDrawsNone)
{
    tIndicatorOccupant car = OccupantAt(320, 240);
    mView->SetIndicatorMax(tIndicatorView::kTrackerSituationVehicle, 2);
    const uint32 first = mView->TrackOccupant(car, tIndicatorView::kTrackerSituationVehicle, 0, nullptr);
    EXPECT_NE(
        mView->TrackOccupant(OccupantAt(100, 100), tIndicatorView::kTrackerSituationVehicle, 0, nullptr), 0u);
    EXPECT_EQ(
        mView->TrackOccupant(OccupantAt(200, 100), tIndicatorView::kTrackerSituationVehicle, 0, nullptr), 0u);
    EXPECT_EQ(mView->GetTrackedCount(tIndicatorView::kTrackerSituationVehicle), 2u);
    // Untracking at once frees the place immediately, without a pass, so the count is back at one
    // and the car is accepted again.
    mView->UntrackOccupant(first, true);
    EXPECT_NE(mView->TrackOccupant(car, tIndicatorView::kTrackerSituationVehicle, 0, nullptr), 0u);

    // A maximum of zero does not refuse tracking: the third indicator gets a handle, and the pass
    // then draws none of them. With the maximum back at 2, the three stay tracked and the limit
    // acts on drawing instead.
    mView->SetIndicatorMax(tIndicatorView::kTrackerSituationVehicle, 0);
    EXPECT_NE(
        mView->TrackOccupant(OccupantAt(300, 100), tIndicatorView::kTrackerSituationVehicle, 0, nullptr), 0u);
    Frame(100);
    EXPECT_EQ(mDriver.CountTexture(KindTexture(0x2BB12D1F)), 0);
    mView->SetIndicatorMax(tIndicatorView::kTrackerSituationVehicle, 2);
    Frame(100);
    EXPECT_EQ(mDriver.CountTexture(KindTexture(0x2BB12D1F)), 2) << "two of the three drawn";
}

TEST_F(DispatchVehicleView, AnOccupantShowsItsHighestKindUntilThatKindIsHidden)
{
    tIndicatorOccupant car = OccupantAt(320, 240);
    const uint32 dispatch = mView->TrackOccupant(car, tIndicatorView::kTrackerDispatchOther, 3, nullptr);
    const uint32 target = mView->TrackOccupant(car, tIndicatorView::kTrackerSituationTarget, 0, nullptr);
    // The choice is made while tracking, before any pass: the target outranks the other dispatch
    // although both belong to one car.
    EXPECT_FALSE(mView->GetTrackInfo(dispatch)->flags & tIndicatorView::kFlagChosen);
    EXPECT_TRUE(mView->GetTrackInfo(target)->flags & tIndicatorView::kFlagChosen);
    Frame(100);
    EXPECT_EQ(mDriver.CountTexture(KindTexture(0x144161A2)), 0);
    EXPECT_GT(mDriver.CountTexture(KindTexture(0x4BB0ECF3)), 0);

    // Hiding the target's kind hands the car over to the next one. The dispatch icon then appears
    // exactly once, where the target on screen may be drawn in more than one pass.
    mView->ShowAllIndicators(tIndicatorView::kTrackerSituationTarget, false);
    Frame(100);
    EXPECT_EQ(mDriver.CountTexture(KindTexture(0x4BB0ECF3)), 0);
    EXPECT_EQ(mDriver.CountTexture(KindTexture(0x144161A2)), 1);
    mView->ShowAllIndicators(tIndicatorView::kTrackerSituationTarget, true);
    // Removing the chosen indicator at once makes the view choose anew among those left on the
    // car, and the flag is right before the next pass.
    mView->UntrackOccupant(target, true);
    EXPECT_TRUE(mView->GetTrackInfo(dispatch)->flags & tIndicatorView::kFlagChosen)
        << "the kind left over is chosen";
}

TEST_F(DispatchVehicleView, DispatchesToOneBuildingSitOnACircleAroundIt)
{
    tIndicatorOccupant building = OccupantAt(320, 240, cIVQMOccupant::kTypeBuilding);
    uint32 handles[3];
    for (uint32& handle : handles)
        handle = mView->TrackOccupant(building, tIndicatorView::kTrackerDispatch, 1, nullptr);
    Frame(100);
    const cJXPoint centre = Projected(building);
    // The places are a fifth of a circle apart: -18 + 72 = 54 and 54 + 72 = 126. With a radius of
    // 50 pixels the first icon's centre is about 48 right of the building's and 15 above it, since
    // y grows downwards. The tolerance of one pixel covers rounding in the rectangles and in the
    // projected centre.
    const float degrees[3] = {-18, 54, 126};
    for (int i = 0; i < 3; ++i)
    {
        const cJXRect& rect = RectOf(handles[i]);
        const float angle = degrees[i] * std::numbers::pi_v<float> / 180;
        EXPECT_NEAR((rect.left + rect.right) / 2.0, centre.x + 50 * std::cos(angle), 1.0) << degrees[i];
        EXPECT_NEAR((rect.top + rect.bottom) / 2.0, centre.y + 50 * std::sin(angle), 1.0) << degrees[i];
        EXPECT_EQ(rect.right - rect.left, 42);
    }
}

TEST_F(DispatchVehicleView, AVehicleFarToTheLeftGetsAnIconInsideTheEdgePointingAtIt)
{
    tIndicatorOccupant car = OccupantAt(-2000, 200);
    const uint32 handle = mView->TrackOccupant(car, tIndicatorView::kTrackerDispatch, 12, nullptr);
    Frame(100);
    const cJXRect& rect = RectOf(handle);
    // The icon's left side stops 32 pixels inside the view although the car is some 2000 pixels
    // outside it.
    EXPECT_EQ(rect.left, 32);
    EXPECT_EQ(rect.right, 32 + 42);
    ASSERT_EQ(mDriver.CountTexture(KindTexture(0x144161A1)), 1);
    // The assertion above guarantees one match, so the iterator can be used without comparing it
    // with the end.
    const auto kind = std::find_if(mDriver.mQuads.begin(), mDriver.mQuads.end(),
                                   [&](const auto& quad) { return quad.texture == KindTexture(0x144161A1); });
    // From the square's centre to the middle of its lower edge (corners 0, 1).
    const float cx = (kind->corners[0][0] + kind->corners[2][0]) / 2;
    const float cy = (kind->corners[0][1] + kind->corners[2][1]) / 2;
    const float dx = (kind->corners[0][0] + kind->corners[1][0]) / 2 - cx;
    const float dy = (kind->corners[0][1] + kind->corners[1][1]) / 2 - cy;
    const cJXPoint target = Projected(car);
    const float tx = float(target.x) - cx, ty = float(target.y) - cy;
    // The kind's square is 64 pixels wide, so the middle of a side is 32 from its centre, however
    // the square is turned.
    EXPECT_NEAR(std::hypot(dx, dy), 32.0f, 0.01f);
    // The quotient is the cosine of the angle between the lower edge's direction and the car's
    // direction. Above 0.999 means that they differ by less than about 2.6 degrees.
    EXPECT_GT((dx * tx + dy * ty) / (std::hypot(dx, dy) * std::hypot(tx, ty)), 0.999f);
    EXPECT_NE(mDriver.CountTexture(mView->GetTrackInfo(handle)->callNumberText->GetTextureId()), 0)
        << "the call number is drawn on the icon";
}

TEST_F(DispatchVehicleView, IconsOfOnePriorityStepAsideAndOthersMayOverlap)
{
    // The three occupants come from one pixel, so their icons would all want the same place.
    // Whatever distance the rectangles show comes from the stepping aside.
    const uint32 first =
        mView->TrackOccupant(OccupantAt(-2000, 200), tIndicatorView::kTrackerDispatch, 1, nullptr);
    const uint32 second =
        mView->TrackOccupant(OccupantAt(-2000, 200), tIndicatorView::kTrackerDispatch, 2, nullptr);
    const uint32 target =
        mView->TrackOccupant(OccupantAt(-2000, 200), tIndicatorView::kTrackerSituationTarget, 0, nullptr);
    Frame(100);
    const cJXRect& a = RectOf(first);
    const cJXRect& b = RectOf(second);
    EXPECT_EQ(b.left, a.left);
    // One more than the 42 pixels an icon is wide, so the two dispatch icons do not touch.
    EXPECT_EQ(b.top, a.top + 43) << "43 pixels lower";
    const cJXRect& c = RectOf(target);
    EXPECT_EQ(c.left, a.left);
    EXPECT_EQ(c.top, a.top) << "a kind of another priority overlaps";
}

TEST_F(DispatchVehicleView, AnUntrackedIndicatorFadesOutOverHalfASecondKeepingItsHandle)
{
    const uint32 handle =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerDispatch, 5, nullptr);
    Frame(250);
    // Fading takes 500 ms, so 250 ms gives 250 / 500 = 0.5. The next 500 ms would bring it to 1.5,
    // and the value stops at 1.
    EXPECT_NEAR(mView->GetTrackInfo(handle)->alpha, 0.5f, 1e-4f) << "fades in too";
    Frame(500);
    EXPECT_FLOAT_EQ(mView->GetTrackInfo(handle)->alpha, 1.0f);
    // With false the indicator is merely marked to fade. Until alpha reaches 0 it can still be
    // looked up and counts towards its kind; the pass that ends the fade removes it, and after
    // that its handle is unknown.
    ASSERT_TRUE(mView->UntrackOccupant(handle, false));
    Frame(250);
    ASSERT_NE(mView->GetTrackInfo(handle), nullptr);
    EXPECT_NEAR(mView->GetTrackInfo(handle)->alpha, 0.5f, 1e-4f);
    EXPECT_EQ(mView->GetTrackedCount(tIndicatorView::kTrackerDispatch), 1u);
    Frame(250);
    EXPECT_EQ(mView->GetTrackInfo(handle), nullptr);
    EXPECT_EQ(mView->GetTrackedCount(tIndicatorView::kTrackerDispatch), 0u);
    EXPECT_FALSE(mView->UntrackOccupant(handle, true));

    const uint32 now =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerDispatch, 5, nullptr);
    EXPECT_TRUE(mView->UntrackOccupant(now, true));
    EXPECT_EQ(mView->GetTrackInfo(now), nullptr) << "at once";
}

TEST_F(DispatchVehicleView, PassesOutsideTheNormalViewCountNoTime)
{
    const uint32 handle =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerDispatch, 5, nullptr);
    // A snapshot pass is skipped by the view. The clock moves 5150 ms in these three frames, but
    // only the 100 ms before the first skipped pass count: 100 / 500 = 0.2. The 5000 ms, and the
    // 50 ms up to the pass that resumes, are left out; counting them would have ended the fade.
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, true);
    Frame(100);
    Frame(5000);
    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderSnapshot, false);
    Frame(50);
    EXPECT_NEAR(mView->GetTrackInfo(handle)->alpha, 0.2f, 1e-4f) << "100 ms up to the first skipped pass";
}

TEST_F(DispatchVehicleView, FlashingRunsAlphaDownOverItsDurationAndStartsAgain)
{
    const uint32 handle =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerSituationTarget, 0, nullptr);
    mView->FlashIndicator(handle, true, 2.0f);
    // No time has passed, yet alpha is 1 and not 0: flashing sets alpha in place of the fade-in.
    Frame(0);
    EXPECT_FLOAT_EQ(mView->GetTrackInfo(handle)->alpha, 1.0f);
    Frame(1000);
    // Alpha follows the cosine over a quarter turn. One second of two is half of that, cos(45
    // degrees) or about 0.707; at 1.99 seconds it is about 0.008.
    EXPECT_NEAR(mView->GetTrackInfo(handle)->alpha, std::cos(std::numbers::pi_v<float> / 4), 1e-4f);
    Frame(990);
    EXPECT_NEAR(mView->GetTrackInfo(handle)->alpha, 0.0f, 0.01f);
    Frame(20);
    // The phase has reached 2.01 seconds and goes back to zero. Alpha is exactly 1, so the 10 ms
    // beyond the end are not carried into the new round.
    EXPECT_FLOAT_EQ(mView->GetTrackInfo(handle)->alpha, 1.0f) << "back to the start";
    mView->FlashIndicator(handle, true, 0.5f);
    // The phase must lie within the duration now in force, also when a flashing indicator is given
    // a shorter one.
    EXPECT_LE(mView->GetTrackInfo(handle)->flashPhase, 0.5f);
    mView->FlashIndicator(handle, false, 0.0f);
    EXPECT_FALSE(mView->GetTrackInfo(handle)->flags & tIndicatorView::kFlagFlashing);
}

TEST_F(DispatchVehicleView, OnlyShownSelectableIndicatorsAreFoundAndActivated)
{
    tIndicatorOccupant car = OccupantAt(-2000, 100);
    const uint32 vehicle = mView->TrackOccupant(car, tIndicatorView::kTrackerSituationVehicle, 0, nullptr);
    const uint32 dispatch =
        mView->TrackOccupant(OccupantAt(-2000, 400), tIndicatorView::kTrackerDispatch, 1, nullptr);
    Frame(100);
    // Copies, not references: the rectangles are used as mouse positions after a further pass.
    const cJXRect vehicleRect = RectOf(vehicle);
    const cJXRect dispatchRect = RectOf(dispatch);
    EXPECT_EQ(mView->FindIndicatorHandle(vehicleRect.left, vehicleRect.top), 0u) << "still fading in";
    Frame(500);
    EXPECT_EQ(mView->FindIndicatorHandle(vehicleRect.left, vehicleRect.top), vehicle);
    EXPECT_EQ(mView->FindIndicatorHandle(vehicleRect.right, vehicleRect.bottom), vehicle) << "edges included";
    EXPECT_EQ(mView->FindIndicatorHandle(dispatchRect.left + 1, dispatchRect.top + 1), 0u)
        << "not selectable";

    // Activating an indicator that is not selectable has no effect, so there is still no active
    // occupant.
    mView->SetActiveIndicator(dispatch, tIndicatorView::kButtonPressed);
    EXPECT_EQ(mView->GetActiveOccupant(), nullptr);
    mView->SetActiveIndicator(vehicle, tIndicatorView::kButtonHovered);
    EXPECT_EQ(mView->GetActiveOccupant(), car.operator cTestOccupant*());
    mView->SetActiveIndicator(vehicle, tIndicatorView::kButtonPressed);
    EXPECT_EQ(mView->GetTrackInfo(vehicle)->buttonState, tIndicatorView::kButtonHovered)
        << "the active indicator keeps its state";
    // Handle 0 stands for no indicator. It ends the hover, and the vehicle that was active goes
    // back to its normal state.
    mView->SetActiveIndicator(0, tIndicatorView::kButtonNormal);
    EXPECT_EQ(mView->GetTrackInfo(vehicle)->buttonState, tIndicatorView::kButtonNormal);

    mView->ShowAllIndicators(tIndicatorView::kTrackerSituationVehicle, false);
    EXPECT_EQ(mView->FindIndicatorHandle(vehicleRect.left, vehicleRect.top), 0u) << "hidden";
    mView->ShowAllIndicators(tIndicatorView::kTrackerSituationVehicle, true);
    // The vehicle cannot be found as soon as it starts to fade out. No pass is needed, although
    // its rectangle and handle still exist.
    mView->UntrackOccupant(vehicle, false);
    EXPECT_EQ(mView->FindIndicatorHandle(vehicleRect.left, vehicleRect.top), 0u) << "fading out";
}

TEST_F(DispatchVehicleView, ALockedIndicatorKeepsItsPlace)
{
    tIndicatorOccupant car = OccupantAt(-2000, 200);
    const uint32 handle = mView->TrackOccupant(car, tIndicatorView::kTrackerDispatch, 1, nullptr);
    Frame(100);
    const cJXRect before = RectOf(handle);
    mView->LockIndicator(handle, true);
    // The car moves while its indicator is locked, so the pass below would move the icon if the
    // lock did not hold it. Unlocking alone changes nothing yet; the icon follows on the next
    // pass.
    car->SetBox(-5000, -5000, -4990, -4990);
    Frame(100);
    EXPECT_EQ(RectOf(handle).top, before.top);
    mView->LockIndicator(handle, false);
    Frame(100);
    EXPECT_NE(RectOf(handle).top, before.top);
}

TEST_F(DispatchVehicleView, ATargetOnScreenIsDrawnInTheWorldTwice)
{
    const uint32 handle =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerSituationTarget, 0, nullptr);
    Frame(500);
    ASSERT_EQ(mDriver.CountTexture(KindTexture(0x4BB0ECF3)), 2) << "through buildings, then depth-tested";
    // The corners run as on the icons, 0 on the lower edge and 2 on the upper. On screen the upper
    // corner has the smaller y, so a greater one here shows that the quad is in world coordinates.
    const auto& quad = mDriver.mQuads.front();
    const float* low = quad.corners[0];
    const float* high = quad.corners[2];
    EXPECT_GT(high[1], low[1]) << "in world units, upright";
    // A quad in the world still leaves a rectangle in pixels, so that the indicator can be located
    // on screen. Rounding may cost a pixel of its width.
    ASSERT_NE(mView->GetLastScreenIconRect(handle), nullptr);
    const cJXRect& rect = *mView->GetLastScreenIconRect(handle);
    EXPECT_NEAR(rect.right - rect.left, 64, 1) << "64 pixels wide on screen";
    EXPECT_LT(rect.bottom, 240) << "above the occupant";
}

TEST_F(DispatchVehicleView, ACallNumberIsPrintedInItsFontAtItsMeasuredSize)
{
    const uint32 handle =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerDispatch, 42, nullptr);
    // No pass has run since tracking: the text, its measured size and its quad are ready when
    // TrackOccupant returns.
    const tIndicatorView::TrackInfo* info = mView->GetTrackInfo(handle);
    ASSERT_TRUE(info->callNumberText);
    EXPECT_EQ(info->callNumberWidth, 20.0f) << "two characters of 10 pixels";
    EXPECT_EQ(info->callNumberHeight, 14.0f);
    EXPECT_EQ(info->sourceHeight, 12.0f);
    // The quad's edge may run along both ground axes, so its width in the world is the length over
    // x and z together. It has to match the 20 pixels of text at the present zoom.
    const float wide = std::hypot(info->callNumberQuad[1].x - info->callNumberQuad[0].x,
                                  info->callNumberQuad[1].z - info->callNumberQuad[0].z);
    EXPECT_NEAR(wide, mUtilities.ViewportUnitsToWorldUnits(20.0f), 1e-3f);
}

TEST_F(DispatchVehicleView, AZoomOrARestoredDeviceRebuildsTheQuads)
{
    const uint32 handle =
        mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerSituationTarget, 0, nullptr);
    // Reads the track info afresh on every call, so it sees a rebuilt quad.
    const auto top = [&] { return mView->GetTrackInfo(handle)->iconQuad[2].y; };
    const float before = top();
    int zoom = 0, rotation = 0;
    mUtilities.GetZoomAndRotation(zoom, rotation);
    // Leaves room for the step nearer that follows.
    ASSERT_LT(zoom, 4);
    ASSERT_TRUE(mControl->SetZoomAndRotation(zoom + 1, rotation));
    EXPECT_EQ(top(), before) << "kept until told";
    mView->HandleViewChanged();
    EXPECT_LT(top(), before) << "nearer, less world per pixel";

    // The old zoom is set without HandleViewChanged, so the quad is still the small one until the
    // message arrives. Getting the first height back shows that the message alone rebuilds it.
    ASSERT_TRUE(mControl->SetZoomAndRotation(zoom, rotation));
    cJXAutoRefCount<cJXMessage2Standard> restored(new cJXMessage2Standard);
    restored->SetType(tIndicatorView::kMsgDeviceRestored);
    EXPECT_TRUE(mView->DoMessage(restored));
    EXPECT_FLOAT_EQ(top(), before);
}

// Residents' pictures as files: the image factory in the class registry, the
// application's residents' folder and one picture inside it and one
// outside.
class DispatchVehiclePictures : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        mFramework->GetCOMObject()->RealInit();
        // Pictures are padded to a square texture in a buffer of its own.
        ASSERT_TRUE(mFramework.Start(cJXAutoRefCount<cTestGraphicSystem>(new cTestGraphicSystem)));
        // The codecs must be there before the pictures are written below.
        mCodecs.emplace();
        std::filesystem::create_directories(Path("user/MyZell/sub"));
        std::filesystem::create_directories(Path("elsewhere"));
        mApp.emplace();
        // The residents' folder lies under the user folder given here, as MyZell.
        mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
        WL::spGDriver = &mDriver;
        WL::spRM = mPictures;
        cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
        cJXAutoRefCount<cHBBuffer> face(new cHBBuffer);
        ASSERT_TRUE(face->Init(40, 40, {cHBBufferColorType::kColorType8888, 32}));
        face->Fill(0xFF102030, nullptr);
        for (const char* file : {"user/MyZell/ann.png", "user/MyZell/sub/ann.png", "elsewhere/ann.png"})
            ASSERT_TRUE(factory->SaveToFile(JXPath(file), face, 100)) << file;
        mView->Init();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the view, then the globals, the application
        // and the codecs, with the framework after them.
        mView->Shutdown();
        WL::spRM = nullptr;
        WL::spGDriver = nullptr;
        mApp.reset();
        mCodecs.reset();
        mFramework->GetCOMObject()->RealShutdown();
        TempFolder::TearDown();
    }

    TestFramework mFramework;
    // Optional, so that these two are built in SetUp once the framework runs and destroyed in
    // TearDown before it stops.
    std::optional<cScopedImageCodecs> mCodecs;
    std::optional<cSettingsApp> mApp;
    cDrawRecordingDriver mDriver;
    cJXAutoRefCount<cPictureManager> mPictures{new cPictureManager};
    cJXAutoRefCount<tIndicatorView> mView{new tIndicatorView};
};

TEST_F(DispatchVehiclePictures, APictureLabelIsReadOnlyInsideTheResidentsFolder)
{
    // The picture outside exists just like the two inside, so a label that leads there is refused
    // for its place and not because the file is missing. Relative labels start from the folder:
    // sub/../../../elsewhere climbs from sub past MyZell and user, then enters elsewhere. A full
    // path is accepted as long as it ends up inside.
    const std::string folder = Path("user/MyZell/");
    const struct
    {
        std::string label;
        bool shown;
    } cases[] = {
        {folder + "ann.png", true},
        {"ann.png", true},
        {"sub/ann.png", true},
        {Path("elsewhere/ann.png"), false},
        {folder + "../../elsewhere/ann.png", false},
        {"../../elsewhere/ann.png", false},
        {"sub/../../../elsewhere/ann.png", false},
        {"..", false},
        {"", false},
    };
    cJXAutoRefCount<cTestOccupant> resident(new cTestOccupant(0, 0, 2, 2, cIVQMOccupant::kTypePedestrian));
    for (const auto& c : cases)
    {
        const cJXString label(c.label.c_str());
        const uint32 handle = mView->TrackOccupant(resident, tIndicatorView::kTrackerResident, 0, &label);
        ASSERT_NE(handle, 0u) << "a resident gets an indicator in any case";
        EXPECT_EQ(mView->GetTrackInfo(handle)->pictureTexture != 0, c.shown) << c.label;
        // Removed at once, so the same resident starts the next case with no indicator left from
        // this one.
        mView->UntrackOccupant(handle, true);
    }
}

TEST_F(DispatchVehiclePictures, ASituationPictureShowsTheFrameOfItsButtonState)
{
    constexpr uint32 kStrip = 21;
    mPictures->AddPicture({tIndicatorView::kPictureType, tIndicatorView::kPictureGroup, kStrip}, 128, 32,
                          {cHBBufferColorType::kColorType8888, 32});
    cJXAutoRefCount<cTestOccupant> car(new cTestOccupant(0, 0, 2, 2, cIVQMOccupant::kTypeVehicle));
    const uint32 vehicle =
        mView->TrackOccupant(car, tIndicatorView::kTrackerSituationVehicle, kStrip, nullptr);
    // Both kinds use the same picture on the same car, so the difference in their quads comes from
    // the kind alone.
    const uint32 resident = mView->TrackOccupant(car, tIndicatorView::kTrackerResident, kStrip, nullptr);
    const auto uSpan = [&](uint32 handle)
    {
        const tIndicatorView::TrackInfo* info = mView->GetTrackInfo(handle);
        EXPECT_NE(info->pictureTexture, 0u);
        return std::pair{info->callNumberQuad[0].u, info->callNumberQuad[1].u};
    };
    // Four frames of 32 across a page of 128.
    EXPECT_EQ(uSpan(vehicle), (std::pair{0.25f, 0.5f})) << "button state 1";
    EXPECT_EQ(mView->GetTrackInfo(vehicle)->callNumberWidth, 35.0f);
    // The quad changes with the state, without a pass: the last of the four frames runs from 96 /
    // 128 = 0.75 to 1. The resident's indicator on the same car is not touched.
    mView->SetActiveIndicator(vehicle, tIndicatorView::kButtonHovered);
    EXPECT_EQ(uSpan(vehicle), (std::pair{0.75f, 1.0f}));
    EXPECT_EQ(uSpan(resident), (std::pair{0.0f, 1.0f})) << "a resident shows the whole picture";
    EXPECT_EQ(mView->GetTrackInfo(resident)->callNumberWidth, 32.0f);
}

namespace
{
// Counts the model vertices the city's light reaches.
class cCountingLight : public cUncounted<cNullVQMLightingManager>
{
public:
    // Leaves the colours as they are. The count alone proves that the arrow's vertices were sent
    // through the city's light.
    void GetVertexColors(int count, const cQ3DVector3*, int, cQ3DColorARGB8*, int,
                         const cQ3DMatrix3&) override
    {
        mLitVertices += count;
    }

    int mLitVertices = 0;
};

// A driven car whose automaton has stopped for good.
class cStoppedCar : public cTestOccupant
{
public:
    class cStopped : public cUncounted<cNullVQMAutomaton>
    {
    public:
        bool CheckAutomataFlag(uint32 bits) const override
        {
            // True just when the stopped bit is among those asked for, so the car does not pass
            // for being in some other state.
            return bits & tIndicatorView::kAutomatonStopped;
        }
    };

    using cTestOccupant::cTestOccupant;
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Hands out the automaton that is a member of the car, so the pointer is good as long as
        // the car lives. Other interfaces are answered by the base.
        if (iid != cIVQMAutomaton::kIID)
            return cTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMAutomaton*>(&mAutomaton);
        return true;
    }

    cStopped mAutomaton;
};

// The turn of the transform about the vertical axis, in degrees.
float TurnDegrees(const cQ3DTransform& transform)
{
    cQ3DVector3 along{1, 0, 0};
    transform.TransformPoints(&along, &along, 1);
    // Taking the translation off again leaves the turned direction alone. A turn of 7 degrees
    // makes it (cos 7, 0, +/- sin 7), which reads back as 7. The sign is dropped, so turns beyond
    // 180 would count down again: 190 reads as 170.
    along = along - transform.translation;
    return std::fabs(std::atan2(along.z, along.x)) * 180.0f / std::numbers::pi_v<float>;
}
} // namespace

// The driven vehicle's arrow: a 4 m square model in the game's packages,
// read through the real model factory, lit by a light that counts.
class DispatchVehicleArrow : public DispatchVehicleView
{
protected:
    void SetUp() override
    {
        // The base comes first because it prepares the framework that the services join. It also
        // initialises the view, so the view gets its arrow model later than Init.
        DispatchVehicleView::SetUp();
        for (cIHBSystemService* service :
             {static_cast<cIHBSystemService*>(mResources), static_cast<cIHBSystemService*>(mMaterials),
              static_cast<cIHBSystemService*>(mBindings)})
        {
            ASSERT_TRUE(mGlyphs.mFramework.AddSystemService(service));
            ASSERT_TRUE(service->Init());
        }
        ASSERT_TRUE(mResources->RegisterObjectFactory(cQ3DResModelFactory::kClassID, cIQ3DResModel::kType,
                                                      mModelFactory));
        mResources->RegisterDBSegment(*mSegment);
        // Vertices of the layout the model processor lights.
        nModelRecordBuilder::cModel arrow = nModelRecordBuilder::TexturedSquare({1, 5}, 0x1234, 4.0f);
        // Vertices in another format would not go through the light, and the counting light would
        // have nothing to count.
        arrow.mVertexBlocks[0].mFormat = cQ3DModelProcessor::kSourceFormat;
        mSegment->Put(
            {cIQ3DResModel::kType, tIndicatorView::kArrowModelGroup, tIndicatorView::kArrowModelInstance},
            nModelRecordBuilder::Build(arrow));
        WL::spLightingManager = &mLight;
    }
    void TearDown() override
    {
        // The view is shut down first, while the light and the model services that its arrows came
        // from still work. The services follow in the reverse order of SetUp.
        DispatchVehicleView::TearDown();
        WL::spLightingManager = nullptr;
        for (cIHBSystemService* service :
             {static_cast<cIHBSystemService*>(mBindings), static_cast<cIHBSystemService*>(mMaterials),
              static_cast<cIHBSystemService*>(mResources)})
        {
            service->Shutdown();
            mGlyphs.mFramework.RemoveSystemService(service);
        }
    }

    // The model belongs to the track info, so the pointer must not be used after the indicator is
    // untracked.
    cIQ3DModelInstanceAnimated* ArrowOf(uint32 handle) { return mView->GetTrackInfo(handle)->model; }

    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
    cJXAutoRefCount<cQ3DResModelFactory> mModelFactory{new cQ3DResModelFactory};
    cJXAutoRefCount<cQ3DMaterialManager> mMaterials{new cQ3DMaterialManager};
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cCountingLight mLight;
};

TEST_F(DispatchVehicleArrow, SpinsLitAboveTheDrivenCarOverEverythingElse)
{
    tIndicatorOccupant car = OccupantAt(320, 240);
    const uint32 handle = mView->TrackOccupant(car, tIndicatorView::kTrackerDriven, 0, nullptr);
    ASSERT_NE(handle, 0u);
    cIQ3DModelInstanceAnimated* arrow = ArrowOf(handle);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(mView->GetTrackInfo(handle)->modelHeight, 4.0f);
    EXPECT_TRUE(arrow->GetDrawAttributes().mFlags & VQMDrawAttributes::kNoDepthTest);
    // Pointers to different bases of one object can differ, so the expected owner is reached by
    // way of the occupant interface.
    EXPECT_EQ(arrow->AsModelInstance()->GetOwner(),
              static_cast<cIHBUnknown*>(static_cast<cIVQMOccupant*>(car)));

    float at[3];
    car->GetPosition(at);
    // The arrow turns 7 degrees in 100 ms, starting from 0 when tracked. Each pass adds to the
    // angle, so the three values also show that it does not start over.
    for (const float turned : {7.0f, 14.0f, 21.0f})
    {
        // Frame clears the quads but not the log; without this, draws of an earlier pass would
        // satisfy the count below.
        mDriver.mLog.clear();
        Frame(100);
        cQ3DTransform transform;
        arrow->AsModelInstance()->GetTransform(transform);
        EXPECT_NEAR(TurnDegrees(transform), turned, 0.01f);
        EXPECT_FLOAT_EQ(transform.translation.x, at[0]);
        // The model is 4 high, so its middle lies 2 above its lower edge, and the translation
        // comes to the car's height + 12.
        EXPECT_FLOAT_EQ(transform.translation.y, at[1] + 10.0f + 2.0f) << "10 above, plus half its height";
        EXPECT_FLOAT_EQ(transform.translation.z, at[2]);
        EXPECT_GT(mDriver.Count("DrawElements") + mDriver.Count("DrawArrays"), 0u) << turned;
    }
    EXPECT_GT(mLight.mLitVertices, 0);
    EXPECT_TRUE(mDriver.mQuads.empty()) << "no icon or world quad for the arrow";
}

TEST_F(DispatchVehicleArrow, FadesInGreenAndTurnsRedOnAStoppedAutomaton)
{
    const struct
    {
        const char* name;
        tIndicatorOccupant car;
        // The colours are whole 256ths, such as 33 / 256 = 0.12890625, which a float holds
        // exactly. They can be compared without a tolerance.
        cQ3DVector3 color;
    } cases[] = {
        {"running", OccupantAt(320, 240), {0.12890625f, 0.89453125f, 0.09765625f}},
        {"stopped",
         tIndicatorOccupant(new cStoppedCar(2047, 2047, 2049, 2049, cIVQMOccupant::kTypeVehicle)),
         {0.921875f, 0.0546875f, 0.05859375f}},
    };
    for (const auto& c : cases)
    {
        const uint32 handle = mView->TrackOccupant(c.car, tIndicatorView::kTrackerDriven, 0, nullptr);
        cIQ3DModelInstanceAnimated* arrow = ArrowOf(handle);
        ASSERT_NE(arrow, nullptr) << c.name;
        Frame(100);
        VQMDrawAttributes attributes = arrow->GetDrawAttributes();
        EXPECT_EQ(attributes.mColor, c.color) << c.name;
        EXPECT_TRUE(attributes.mFlags & VQMDrawAttributes::kAttributeColor) << c.name << ": self-lit";
        EXPECT_TRUE(attributes.mFlags & VQMDrawAttributes::kFade) << c.name;
        EXPECT_NEAR(attributes.mValue, 0.2f, 1e-4f) << c.name << ": a fifth of the way in";
        // Together with the first 100 ms this passes the 500 ms of the fade, and a fully shown
        // arrow drops the fade flag.
        Frame(500);
        EXPECT_FALSE(arrow->GetDrawAttributes().mFlags & VQMDrawAttributes::kFade) << c.name;
        mView->UntrackOccupant(handle, true);
    }
}

// A resident's picture is drawn under its frame, which shows it through its
// middle; a frame whose texture is missing draws nothing over the picture.
TEST_F(DispatchVehicleView, AResidentsPictureShowsWithOrWithoutItsFrame)
{
    // A key of the test's own, under which the picture manager finds the face.
    constexpr uint32 kFace = 7;
    TestFramework framework;
    ASSERT_TRUE(framework.Start(cJXAutoRefCount<cTestGraphicSystem>(new cTestGraphicSystem)));
    cJXAutoRefCount<cPictureManager> pictures(new cPictureManager);
    pictures->AddPicture({tIndicatorView::kPictureType, tIndicatorView::kPictureGroup, kFace}, 32, 32,
                         {cHBBufferColorType::kColorType8888, 32});
    WL::spRM = pictures;
    WL::spGDriver = &mDriver;
    cFakeTextureBindingFactory noFrames;
    for (const bool framed : {true, false})
    {
        // SetUp has initialised the view already. It is shut down and started again so that it
        // looks up its frame textures in the factory chosen for this round.
        mView->Shutdown();
        WL::spTextureBindingFactory = framed ? &mFactory : &noFrames;
        mView->Init();
        const uint32 handle =
            mView->TrackOccupant(OccupantAt(320, 240), tIndicatorView::kTrackerResident, kFace, nullptr);
        const uint32 picture = mView->GetTrackInfo(handle)->pictureTexture;
        ASSERT_NE(picture, 0u);
        Frame(500);
        ASSERT_FALSE(mDriver.mQuads.empty()) << framed;
        // Quads are kept in drawing order, so the last one lies on top: the frame if it has a
        // texture, otherwise the picture itself.
        EXPECT_EQ(mDriver.mQuads.back().texture, framed ? KindTexture(0x144161A3) : picture)
            << (framed ? "the frame over the picture" : "the picture uncovered");
        // Texture 0 would mean that a square was drawn with no texture bound, covering the
        // picture.
        EXPECT_EQ(mDriver.CountTexture(0), 0) << "no blank square";
        mView->UntrackOccupant(handle, true);
    }
    WL::spGDriver = nullptr;
    WL::spRM = nullptr;
}
