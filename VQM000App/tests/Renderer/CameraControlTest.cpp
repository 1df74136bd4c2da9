/*
 * Drives a camera control through zooming, turning, scrolling, resizing and saving, and checks its
 * state and the messages it sends. The fixture gives a 640 by 480 view with the target in the
 * middle of a 4096 m city, and empties the message recorder after Init, so a test sees only
 * messages it caused itself. Refusals are checked two ways: by the returned false where there is
 * one, and by state that stays as it was. Scrolling is measured in the camera plane, where the
 * scroll bounds are also given, rather than in world coordinates. The last two tests run without
 * the fixture and so without a message server or view utilities set up by it.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace
{
using cViewState = cVQMCameraControl::cViewState;
// A comparison with NaN is false, so a range check written as "too low or too high" would let it
// through. The tests pass it to find such checks.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Tests compare the whole recorded list with these arrays, so order counts as much as content: a
// missing, extra or swapped message fails.
constexpr uint32 kZoomMessages[] = {cVQMCameraControl::kMsgViewChanging, cVQMCameraControl::kMsgCameraMoved,
                                    cVQMCameraControl::kMsgZoomRotationChanged,
                                    cVQMCameraControl::kMsgZoomRotationSet};
constexpr uint32 kMoveMessages[] = {cVQMCameraControl::kMsgCameraMoved, cVQMCameraControl::kMsgViewScrolled,
                                    cVQMCameraControl::kMsgViewScrollSet};

// A terrain whose surface is the plane y = height.
class cCameraFlatTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    // Solves origin.y + t * direction.y = mHeight and writes the point as three floats to hit.
    // From y 100 with direction y -1 and height 40, t is 60. The ray must not be level, because t
    // divides by direction.y; t is not limited either, so a plane behind the origin is reported as
    // hit too.
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext*, float* hit,
              bool) override
    {
        const float t = (mHeight - origin.y) / direction.y;
        for (int i = 0; i < 3; ++i)
            hit[i] = origin[i] + direction[i] * t;
        return true;
    }
    float mHeight = 0;
};

class cTerrainWithView : public cUncounted<cNullTRNTerrain>
{
public:
    cITRNTerrainView* GetView() override { return &mView; }
    // Held by value, so the pointer from GetView is good for as long as the terrain itself.
    cCameraFlatTerrainView mView;
};

// Builds a saved record by hand in the order Read expects: version, then floats, then integers. A
// full record has three floats and six integers; passing fewer gives one that ends early.
std::vector<uint8> WriteRecord(const std::vector<float>& floats, const std::vector<int32>& ints,
                               uint16 version = 1)
{
    cJXMemOStream out;
    out.SetUint16(version);
    for (float value : floats)
        out.SetFloat32(value);
    for (int32 value : ints)
        out.SetSint32(value);
    // The stream dies with this function, so its bytes are copied out.
    return {out.GetBytes().begin(), out.GetBytes().end()};
}

float Fraction(float value)
{
    return std::fabs(value - std::round(value));
}
} // namespace

// Adds a geometric check that does not rely on the control's own clamping, so the scroll tests can
// judge its result independently.
class CameraControlTest : public CameraViewFixture
{
protected:
    // Whether the target's camera-plane point lies inside the scroll-bounds
    // polygon (inside to the left of every edge), within a metre.
    bool InsideScrollBounds() const
    {
        const std::vector<cQ3DVector2>& bounds = mControl->GetScrollBounds();
        cQ3DVector2 point;
        mControl->ConvertWorldPointToCameraPlanePoint(Target(), point);
        for (size_t i = 0; i < bounds.size(); ++i)
        {
            const cQ3DVector2& a = bounds[i];
            // The modulo joins the last vertex to the first, which closes the polygon.
            const cQ3DVector2& b = bounds[(i + 1) % bounds.size()];
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            // The cross product divided by the edge length is the distance from the edge in
            // metres, negative on the right, outer side. For the edge (0,0) to (10,0) and the
            // point (5,-2) it is -20 / 10 = -2, which is outside. Edges of no length are skipped,
            // as they would divide by zero.
            if (length > 0 && ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x)) / length < -1)
                return false;
        }
        // With no edges the loop finds nothing wrong, so an empty polygon has to be turned into a
        // failure here.
        return !bounds.empty();
    }
};

TEST_F(CameraControlTest, ZoomsThroughLevelsAndMagnification)
{
    EXPECT_FALSE(mControl->ZoomOut()) << "at zoom 0";
    // Five is one past the highest level, 4. The control stays at level 4 and makes up the rest
    // with magnification 2, and the virtual zoom reports the two together.
    ASSERT_TRUE(mControl->SetZoom(5));
    EXPECT_EQ(mControl->GetZoom(), 4);
    EXPECT_FLOAT_EQ(mControl->GetCustomMagnification(), 2);
    EXPECT_EQ(mControl->GetVirtualZoom(), 5);
    EXPECT_FALSE(mControl->ZoomIn());

    ASSERT_TRUE(mControl->SetZoom(4.5f));
    // The part above level 4 is a power of two: 2^(4.5 - 4) = 1.4142. The virtual zoom still reads
    // 4, as the magnification has not reached 2.
    EXPECT_NEAR(mControl->GetCustomMagnification(), 1.4142f, 1e-4f);
    EXPECT_EQ(mControl->GetVirtualZoom(), 4);
    // From 4.5 one step out lands on level 3 and resets the magnification to 1, instead of
    // stopping at plain level 4.
    ASSERT_TRUE(mControl->ZoomOut());
    EXPECT_EQ(mControl->GetZoom(), 3);
    EXPECT_FLOAT_EQ(mControl->GetCustomMagnification(), 1);

    for (float refused : {-1.0f, 5.5f, kNaN})
        EXPECT_FALSE(mControl->SetZoom(refused)) << refused;
    EXPECT_FALSE(mControl->SetZoom(3)) << "the current zoom";
    EXPECT_EQ(mControl->GetZoom(), 3);
}

// Both ends of the range are open: 0 and 1000 are refused while 999 is taken. After a refusal the
// magnification must still be 1, its value at the start.
TEST_F(CameraControlTest, CustomMagnificationStaysStrictlyBetweenZeroAndAThousand)
{
    for (float refused : {0.0f, -2.0f, 1000.0f, kNaN, std::numeric_limits<float>::infinity()})
    {
        EXPECT_FALSE(mControl->SetCustomMagnification(refused)) << refused;
        EXPECT_FLOAT_EQ(mControl->GetCustomMagnification(), 1);
    }
    ASSERT_TRUE(mControl->SetCustomMagnification(999));
    EXPECT_TRUE(std::isfinite(mControl->GetMetersPerPixel()));
    // The two scales must stay reciprocal even near the upper limit, where one of them gets very
    // small.
    EXPECT_FLOAT_EQ(mControl->GetMetersPerPixel() * mControl->GetPixelsPerMeter(), 1);
}

TEST_F(CameraControlTest, RotatesInQuarterTurnsAndIgnoresWhatIsNoTurn)
{
    // Starting at 3 makes the left turn wrap to 0, and the right turn then wraps back from 0 to 3.
    ASSERT_TRUE(mControl->SetRotation(3));
    ASSERT_TRUE(mControl->RotateLeft());
    EXPECT_EQ(mControl->GetRotation(), 0);
    ASSERT_TRUE(mControl->RotateRight());
    EXPECT_EQ(mControl->GetRotation(), 3);

    // Drops the messages of the turns above, so that the empty list below speaks only for the
    // ignored calls.
    mServer.Clear();
    for (int ignored : {4, -1, 3})
    {
        // SetRotation answers true even when it ignores the value, so the result can't tell a
        // caller whether the view turned. SetZoomAndRotation, below, answers false for a bad value
        // and for no change.
        EXPECT_TRUE(mControl->SetRotation(ignored)) << ignored;
        EXPECT_EQ(mControl->GetRotation(), 3);
    }
    EXPECT_TRUE(mServer.mSeen.empty());

    EXPECT_FALSE(mControl->SetZoomAndRotation(2, 4));
    EXPECT_FALSE(mControl->SetZoomAndRotation(-1, 0));
    EXPECT_FALSE(mControl->SetZoomAndRotation(0, 3)) << "nothing changes";
    ASSERT_TRUE(mControl->SetZoomAndRotation(2, 1));
    EXPECT_EQ(mControl->GetZoom(), 2);
    EXPECT_EQ(mControl->GetRotation(), 1);
}

TEST_F(CameraControlTest, ZoomChangeAnnouncesPreviousAndNewStateWhileSending)
{
    // A rotation other than 0 shows that the states in the messages carry the real rotation and
    // not just a zeroed field.
    ASSERT_TRUE(mControl->SetRotation(1));
    mServer.Clear();
    ASSERT_TRUE(mControl->SetZoom(2));
    ASSERT_EQ(mServer.Types(), std::vector<uint32>(std::begin(kZoomMessages), std::end(kZoomMessages)));
    for (const cSeenViewMessage& seen : mServer.mSeen)
    {
        if (seen.type == cVQMCameraControl::kMsgCameraMoved)
        {
            // The moved message carries the control as its first pointer, not a view state. The
            // recorder therefore leaves both states empty for it, and comparing them would be
            // meaningless.
            EXPECT_EQ(seen.first, static_cast<cVQMCameraControl*>(mControl));
            continue;
        }
        // The recorder copied these states at delivery, so they show what a subscriber could read
        // while the message was being sent.
        EXPECT_EQ(seen.previous, (cViewState{0, 1}));
        EXPECT_EQ(seen.next, (cViewState{2, 1}));
    }
}

TEST_F(CameraControlTest, MagnificationAloneIsAnnouncedBeforeTheZoomMessages)
{
    // Going from 4 to 4.5 keeps the level at 4, so only the magnification differs. The four zoom
    // messages are still sent, after the magnification message.
    ASSERT_TRUE(mControl->SetZoom(4));
    mServer.Clear();
    ASSERT_TRUE(mControl->SetZoom(4.5f));
    std::vector<uint32> expected = {cVQMCameraControl::kMsgMagnificationChanged};
    expected.insert(expected.end(), std::begin(kZoomMessages), std::end(kZoomMessages));
    EXPECT_EQ(mServer.Types(), expected);
}

TEST_F(CameraControlTest, TargetMovesAreAnnouncedAndBadTargetsRefused)
{
    ASSERT_TRUE(mControl->SetViewTargetPosition({1000, 0, 1500}));
    EXPECT_EQ(mServer.Types(), std::vector<uint32>(std::begin(kMoveMessages), std::end(kMoveMessages)));
    EXPECT_EQ(Target(), (cQ3DVector3{1000, 0, 1500}));

    mServer.Clear();
    // One component is bad in each of these, so a check that covers only some axes, or only the
    // sign of one, is caught. 100001 lies just past what the control accepts.
    const cQ3DVector3 refused[] = {{100001, 0, 0}, {0, -100001, 0}, {kNaN, 0, 0}, {0, 0, kNaN}};
    for (const cQ3DVector3& target : refused)
        EXPECT_FALSE(mControl->SetViewTargetPosition(target))
            << target.x << " " << target.y << " " << target.z;
    // A refused target must be dropped before anything is announced, or subscribers would react to
    // a move that never happened.
    EXPECT_TRUE(mServer.mSeen.empty());
    EXPECT_EQ(Target(), (cQ3DVector3{1000, 0, 1500}));
    EXPECT_FALSE(mControl->SetViewTargetVelocity({kNaN, 0, 0}));
    EXPECT_TRUE(mControl->SetViewTargetVelocity({1, 2, 3}));
}

TEST_F(CameraControlTest, AnEmptyOrOversizedViewportKeepsTheLastOne)
{
    // Zero, negative and too large sizes, including pairs where only one side is bad. The good
    // side must not be taken over alone.
    for (auto [width, height] : {std::pair{0, 0}, std::pair{0, 600}, std::pair{800, -1},
                                 std::pair{-800, -600}, std::pair{32768, 600}})
    {
        mControl->SetViewportSize(width, height);
        int keptWidth = 0, keptHeight = 0;
        mControl->GetViewportSize(keptWidth, keptHeight);
        EXPECT_EQ(keptWidth, kWidth) << width << " x " << height;
        EXPECT_EQ(keptHeight, kHeight) << width << " x " << height;
        float cameraWidth = 0, cameraHeight = 0;
        // The camera holds a viewport of its own, which has to stay in step with the control's.
        mCamera->GetViewport(cameraWidth, cameraHeight);
        EXPECT_EQ(cameraWidth, float(kWidth)) << width << " x " << height;
        EXPECT_EQ(cameraHeight, float(kHeight)) << width << " x " << height;
        EXPECT_TRUE(std::isfinite(mControl->GetMetersPerPixel())) << width << " x " << height;
    }
    // The extremes still accepted: 32767 is the largest width, one below the refused 32768, and a
    // height of 1 is enough.
    mControl->SetViewportSize(32767, 1);
    int keptWidth = 0, keptHeight = 0;
    mControl->GetViewportSize(keptWidth, keptHeight);
    EXPECT_EQ(keptWidth, 32767);
    EXPECT_EQ(keptHeight, 1);
}

TEST_F(CameraControlTest, CityCornerStaysOnWholePixelsAfterEveryMove)
{
    // Projects the base point for the current rotation and asks that it lie within 0.002 of a
    // whole pixel on both axes. The rotation is read at the call, so the check still fits after a
    // turn. The moves below build on one another, which also shows whether small errors add up.
    const auto expectWholePixels = [&](const char* after)
    {
        float base[3];
        mControl->GetBaseTargetPositionForRotation(base, mControl->GetRotation());
        cQ3DVector3 pixel;
        ASSERT_TRUE(mCamera->Project({base[0], base[1], base[2]}, pixel)) << after;
        EXPECT_LT(Fraction(pixel.x), 2e-3f) << after << " x " << pixel.x;
        EXPECT_LT(Fraction(pixel.y), 2e-3f) << after << " y " << pixel.y;
    };
    expectWholePixels("start");
    mControl->SetViewTargetPosition({1234.567f, 0, 2345.678f});
    expectWholePixels("target");
    mControl->ScrollByViewportAngle(0.3f, 0.77f);
    expectWholePixels("scroll");
    mControl->SetZoom(3);
    expectWholePixels("zoom");
    mControl->RotateLeft();
    expectWholePixels("rotation");
    // A magnification of 2^0.7, about 1.62, gives a pixel size that is no simple fraction of the
    // level's own.
    mControl->SetZoom(4.7f);
    expectWholePixels("magnification");
}

TEST_F(CameraControlTest, ScrollMovesAlongTheScreenAndDropsOntoTheTerrain)
{
    cQ3DVector2 before, after;
    mControl->ConvertWorldPointToCameraPlanePoint(Target(), before);
    ASSERT_TRUE(mControl->ScrollByViewportAngle(0, 1));
    mControl->ConvertWorldPointToCameraPlanePoint(Target(), after);
    // One scroll unit at zoom 0 is 100 m to the right on screen.
    EXPECT_NEAR(after.x - before.x, 100, 0.05f);
    EXPECT_NEAR(after.y, before.y, 0.05f);
    // With no terrain set the target stays on the ground at height 0.
    EXPECT_NEAR(Target().y, 0, 1e-3f);

    cTerrainWithView terrain;
    // Nothing else in the test supplies a height of 40, so finding it in the target shows that the
    // scroll asked the terrain's view.
    terrain.mView.mHeight = 40;
    WL::spTerrain = &terrain;
    ASSERT_TRUE(mControl->ScrollByViewportAngle(std::numbers::pi_v<float> / 2, 0.5f));
    // The terrain lives on this test's stack, so the global pointer to it is cleared as soon as
    // the scroll is done.
    WL::spTerrain = nullptr;
    EXPECT_NEAR(Target().y, 40, 1e-2f);
    // The refused scroll must not drop the target back to 0, even though the terrain is gone by
    // now.
    EXPECT_FALSE(mControl->ScrollByViewportAngle(kNaN, 1));
    EXPECT_NEAR(Target().y, 40, 1e-2f);
}

TEST_F(CameraControlTest, ScrollStraightIntoABoundsCornerStopsJustShortOfIt)
{
    const std::vector<cQ3DVector2> bounds = mControl->GetScrollBounds();
    // The check below also needs this count: in a six-sided outline vertices 0 and 3 are opposite,
    // so their midpoint lies well inside.
    ASSERT_EQ(bounds.size(), 6u);
    int corners = 0;
    for (size_t i = 0; i < bounds.size(); ++i)
    {
        const cQ3DVector2& previous = bounds[(i + bounds.size() - 1) % bounds.size()];
        const cQ3DVector2& vertex = bounds[i];
        const cQ3DVector2& next = bounds[(i + 1) % bounds.size()];
        cQ3DVector3 in{vertex.x - previous.x, vertex.y - previous.y, 0},
            out{next.x - vertex.x, next.y - vertex.y, 0};
        in.Normalize();
        out.Normalize();
        // For unit vectors the cross product is the sine of the turn. Below 0.05, about 3 degrees,
        // the edges run almost straight on and there is no real corner to get stuck in.
        if (in.cross(out).z < 0.05f)
            continue;
        ++corners;
        // Straight out through the corner, between the two edges' outward normals.
        cQ3DVector3 away = cQ3DVector3{in.y, -in.x, 0} + cQ3DVector3{out.y, -out.x, 0};
        away.Normalize();
        // The move starts 200 m inside the corner and ends 200 m outside it. Heading straight out
        // between the edges, it gains nothing by sliding along either one, so it has to end at the
        // vertex.
        const cQ3DVector2 from{vertex.x - away.x * 200, vertex.y - away.y * 200};
        const cQ3DVector2 to{vertex.x + away.x * 200, vertex.y + away.y * 200};
        cQ3DVector2 clamped;
        mControl->ClampScrollToBounds(from, to, clamped);
        EXPECT_LT(std::hypot(clamped.x - vertex.x, clamped.y - vertex.y), 1.0f) << "corner " << i;
    }
    // Guards against a loop that skips its vertices as too flat and so proves nothing.
    EXPECT_GE(corners, 3);

    // A move along the inside stays as asked; one across an edge slides along it.
    const cQ3DVector2 inside = {(bounds[0].x + bounds[3].x) / 2, (bounds[0].y + bounds[3].y) / 2};
    cQ3DVector2 clamped;
    mControl->ClampScrollToBounds(inside, {inside.x + 1, inside.y + 1}, clamped);
    EXPECT_EQ(clamped, (cQ3DVector2{inside.x + 1, inside.y + 1}));
}

// However far a player scrolls, at every zoom and rotation the view target
// stays inside the scroll bounds, and scrolling back returns to the city.
TEST_F(CameraControlTest, ScrollingFarPastAnEdgeStopsAtTheBoundsAndComesBack)
{
    constexpr float kCitySide = 4096;
    constexpr float kPi = std::numbers::pi_v<float>;
    const cQ3DVector3 middle{kCitySide / 2, 0, kCitySide / 2};
    for (int zoom = 0; zoom < cVQMCameraControl::kZoomLevels; ++zoom)
        for (int rotation = 0; rotation < 4; ++rotation)
            for (int direction = 0; direction < 8; ++direction)
            {
                // For directions 1 to 7 the zoom and rotation are already in place and the call
                // returns false, so its result is not asserted.
                mControl->SetZoomAndRotation(zoom, rotation);
                ASSERT_TRUE(mControl->SetViewTargetPosition(middle));
                // Eighths of a full turn, so the scrolls meet the bounds both along the screen
                // axes and diagonally. At zoom 4 a unit is 6.25 m, and 400 frames of 10 units ask
                // for 25,000 m, still about six city widths.
                const float angle = float(direction) * kPi / 4;
                const std::string where = "zoom " + std::to_string(zoom) + " rotation " +
                                          std::to_string(rotation) + " direction " +
                                          std::to_string(direction);
                // Frames of a fast scroll, together many times the city's width.
                for (int frame = 0; frame < 400; ++frame)
                    mControl->ScrollByViewportAngle(angle, 10);
                EXPECT_TRUE(InsideScrollBounds()) << where;
                for (int frame = 0; frame < 400; ++frame)
                    mControl->ScrollByViewportAngle(angle + kPi, 10);
                EXPECT_TRUE(InsideScrollBounds()) << where << " and back";
                // From the far side one straight scroll reaches the middle again.
                cQ3DVector2 goal, now;
                mControl->ConvertWorldPointToCameraPlanePoint(middle, goal);
                mControl->ConvertWorldPointToCameraPlanePoint(Target(), now);
                // A scroll unit halves with each zoom level: 100 m at zoom 0, 12.5 m at zoom 3.
                const float metresPerUnit = 100.0f / float(1 << zoom);
                // The y difference is reversed because a positive angle scrolls towards smaller
                // camera-plane y. A goal 300 m to the right and 400 m lower in y gives atan2(400,
                // 300), about 53 degrees, and 500 m, or 5 units at zoom 0.
                ASSERT_TRUE(mControl->ScrollByViewportAngle(std::atan2(now.y - goal.y, goal.x - now.x),
                                                            std::hypot(goal.x - now.x, goal.y - now.y) /
                                                                metresPerUnit))
                    << where;
                EXPECT_NEAR(Target().x, middle.x, 2) << where;
                EXPECT_NEAR(Target().z, middle.z, 2) << where;
            }
}

TEST_F(CameraControlTest, RecordRoundTripsAndRestoresOnInit)
{
    mControl->SetZoomAndRotation(3, 2);
    mControl->SetViewTargetPosition({1000, 0, 3000});
    cJXMemOStream out;
    ASSERT_TRUE(mControl->Write(out));
    // Two bytes of version, three floats for the target and six 32-bit integers. A change to the
    // layout shows up here first.
    EXPECT_EQ(out.GetBytes().size(), 2u + 12 + 24);

    auto restored = NewCameraControl();
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    // Read comes before Init, which is given another target on purpose. Getting 1000, 0, 3000
    // afterwards proves that Init prefers the record to its argument.
    ASSERT_TRUE(restored->Read(in));
    restored->SetViewportSize(kWidth, kHeight);
    ASSERT_TRUE(restored->Init({1, 0, 1}, mCamera));
    EXPECT_EQ(restored->GetZoom(), 3);
    EXPECT_EQ(restored->GetRotation(), 2);
    cQ3DVector3 target;
    restored->GetViewTargetPosition(target);
    EXPECT_EQ(target, (cQ3DVector3{1000, 0, 3000}));
    cJXMemOStream again;
    restored->Write(again);
    // Comparing the bytes also covers saved fields that the getters above don't look at.
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
    // The fixture shuts down only its own control, so this second one on the same camera is shut
    // down here.
    restored->Shutdown();
}

TEST_F(CameraControlTest, RefusedRecordLeavesTheControlAsItWas)
{
    mControl->SetZoomAndRotation(2, 1);
    cJXMemOStream before;
    mControl->Write(before);
    const std::vector<float> target = {10, 0, 20};
    // These differ from the good record below in one respect each: version 2 or 0, an integer out
    // of range, a target too far out or not a number, and a sixth integer left off. The short one
    // fails only at its end, so Read may not apply values as it goes.
    const std::vector<std::vector<uint8>> refused = {
        WriteRecord(target, {0, 0, 1, 1, 1, 1}, 2),     WriteRecord(target, {0, 0, 1, 1, 1, 1}, 0),
        WriteRecord(target, {5, 0, 1, 1, 1, 1}),        WriteRecord(target, {0, 0, 1, 4, 1, 1}),
        WriteRecord(target, {0, 0, 1, 1, -1, 1}),       WriteRecord({100001, 0, 0}, {0, 0, 1, 1, 1, 1}),
        WriteRecord({10, kNaN, 0}, {0, 0, 1, 1, 1, 1}), WriteRecord(target, {0, 0, 1, 1, 1}),
    };
    for (size_t i = 0; i < refused.size(); ++i)
    {
        cJXMemIStream in(refused[i].data(), refused[i].size());
        EXPECT_FALSE(mControl->Read(in)) << i;
        cJXMemOStream after;
        mControl->Write(after);
        EXPECT_EQ(after.GetBytes(), before.GetBytes()) << i;
    }
    // Accepting the unaltered record shows that the refusals came from the changed values and not
    // from the way the test builds records.
    const std::vector<uint8> good = WriteRecord(target, {0, 0, 1, 1, 1, 1});
    cJXMemIStream in(good.data(), good.size());
    EXPECT_TRUE(mControl->Read(in));
}

TEST(CameraControlGround, IntersectsTheGroundOnlyAhead)
{
    cQ3DVector3 hit;
    // Falling 10 m at one metre across per metre down meets the ground at x = 10. With the
    // direction turned upwards the line would meet it only at t = -10, behind the start.
    ASSERT_TRUE(cVQMCameraControl::IntersectWithGroundPlane({0, 10, 0}, {1, -1, 0}, hit));
    EXPECT_EQ(hit, (cQ3DVector3{10, 0, 0}));
    EXPECT_FALSE(cVQMCameraControl::IntersectWithGroundPlane({0, 10, 0}, {1, 1, 0}, hit)) << "behind";
    EXPECT_FALSE(cVQMCameraControl::IntersectWithGroundPlane({0, 10, 0}, {1, 0.00001f, 0}, hit)) << "level";
}

TEST(CameraControlClass, AnswersItsInterfacesAndTheClassTable)
{
    auto* control = new cVQMCameraControl;
    void* out = nullptr;
    // The three ids must give the same pointer, the one to the serializable base, as callers cast
    // the void pointer back to it.
    for (uint32 iid : {cIHBUnknown::kIID, cIHBSerializable::kIID, cVQMCameraControl::kIID})
    {
        ASSERT_TRUE(control->QueryInterface(iid, &out)) << iid;
        EXPECT_EQ(out, static_cast<cIHBSerializable*>(control));
    }
    EXPECT_FALSE(control->QueryInterface(0x12345, &out));
    EXPECT_EQ(control->GetHBCLSID(), 0xC9C628ECu);
    // Three successful queries took three references on an object that began with none, and the
    // failed query took none. The counts therefore run 2, 1, 0, and the control must not be used
    // after the last.
    EXPECT_EQ(control->Release(), 2u);
    EXPECT_EQ(control->Release(), 1u);
    EXPECT_EQ(control->Release(), 0u);
    // Init was not called here, so there is no camera to place, and the update has to report that
    // instead of using one.
    auto cameraless = NewCameraControl();
    EXPECT_FALSE(cameraless->UpdateCameraPosition(cVQMCameraControl::kReasonInitial));
}
