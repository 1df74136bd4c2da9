/*
 * Checks cQ3DCamera through its public calls against values worked out separately. CityCamera sets
 * up an orthographic camera that several tests share as a starting point, and ExpectedPixel
 * derives from its placement and view volume where a world point should land. A table of set-up
 * functions then sends the same points through Project and back through UnProject under different
 * offsets and subviews. Other tests read the change counters, to see that derived transforms are
 * renewed after a setter has run and left alone otherwise.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DCamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace
{
cJXAutoRefCount<cQ3DCamera> NewCamera()
{
    return cJXAutoRefCount<cQ3DCamera>(new cQ3DCamera);
}

// The city view's kind of camera: 640 x 480, high above the ground, looking
// down at a slant.
cJXAutoRefCount<cQ3DCamera> CityCamera()
{
    auto camera = NewCamera();
    camera->SetViewport(640, 480);
    camera->SetOrtho(-320, 320, -240, 240, 1, 1000);
    camera->SetPosition({200, 300, 400});
    // LookAt turns the camera from where it stands, so the position has to be set first.
    camera->LookAt({100, 0, 50}, {0, 1, 0});
    return camera;
}

// Where a world point must land, worked out from the placement and the view
// volume alone: the camera's axes are the columns of its local rotation.
cQ3DVector3 ExpectedPixel(cQ3DCamera& camera, const cQ3DVector3& world)
{
    const cQ3DTransform& local = camera.LocalXform();
    const cQ3DVector3 d = world - local.translation;
    const cQ3DVector3 eye{d.dot(local.rotation.GetColumn(0)), d.dot(local.rotation.GetColumn(1)),
                          d.dot(local.rotation.GetColumn(2))};
    float l, r, b, t, n, f, width, height;
    camera.GetViewVolume(l, r, b, t, n, f);
    camera.GetViewport(width, height);
    // Pixel rows run down from the top while eye y runs up, hence t - eye.y. With CityCamera's
    // volume, eye (80, 120) gives x = 400 / 640 * 640 = 400 and y = 120 / 480 * 480 = 120. Depth
    // is left at 0, so a caller can compare x and y only.
    return {(eye.x - l) / (r - l) * width, (t - eye.y) / (t - b) * height, 0};
}

void ExpectNear(const cQ3DVector3& actual, const cQ3DVector3& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct cCameraCase
{
    const char* name;
    std::function<void(cQ3DCamera&)> setUp;
};

// ExpectedPixel takes no account of offsets or subviews, so each entry states that Project must
// name the same pixel of the whole image whatever part of it is being drawn.
const std::vector<cCameraCase> kCameraCases = {
    {"plain", [](cQ3DCamera&) {}},
    {"offset",
     [](cQ3DCamera& c) {
         c.SetViewportOffset({10.25f, -3.5f});
     }},
    {"right half", [](cQ3DCamera& c) { c.SetSubview(320, 0, 320, 480); }},
    {"subview and offset",
     [](cQ3DCamera& c)
     {
         c.SetSubview(100, 50, 200, 120);
         c.SetViewportOffset({0.5f, 0.75f});
     }},
    {"depth offset",
     [](cQ3DCamera& c)
     {
         c.SetDepthOffset(2);
         c.SetDepthSize(1024);
     }},
};

// The first point is CityCamera's look-at target, which lands in the middle of the image at (320,
// 240).
const std::vector<cQ3DVector3> kWorldPoints = {{100, 0, 50}, {0, 0, 0}, {150, 20, 10}, {-30, 5, 120}};
} // namespace

TEST(Camera, AnswersItsInterfacesAndDiesOnTheLastRelease)
{
    cQ3DCamera* camera = new cQ3DCamera;
    void* out = nullptr;
    EXPECT_FALSE(camera->QueryInterface(0x12345678, &out));
    ASSERT_TRUE(camera->QueryInterface(cIHBUnknown::kIID, &out));
    ASSERT_TRUE(camera->QueryInterface(cQ3DCamera::kCLSID, &out));
    EXPECT_EQ(out, static_cast<cIHBUnknown*>(camera));
    // The two successful queries each took a reference and the refused one took none, so the count
    // stands at 2 here; new by itself adds nothing.
    EXPECT_EQ(camera->Release(), 1u);
    // At a count of 1 the release destroys; the sanitizer sees a leak otherwise.
    EXPECT_EQ(camera->Release(), 0u);
}

TEST(Camera, AnEmptyOrUnboundedViewportKeepsTheLast)
{
    auto camera = CityCamera();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [width, height] :
         {std::pair{0.0f, 0.0f}, std::pair{-640.0f, 480.0f}, std::pair{640.0f, nan}, std::pair{inf, 480.0f}})
    {
        // One bad side is enough to refuse the pair. The loop shares one camera, so each refusal
        // must leave 640 x 480 in place for the next round.
        camera->SetViewport(width, height);
        float keptWidth = 0, keptHeight = 0;
        camera->GetViewport(keptWidth, keptHeight);
        EXPECT_EQ(keptWidth, 640.0f) << width << " x " << height;
        EXPECT_EQ(keptHeight, 480.0f) << width << " x " << height;
    }
}

TEST(Camera, DefaultVolumeMapsOntoClipSpace)
{
    auto camera = NewCamera();
    const cQ3DMatrix4& p = camera->ProjectionMatrix();
    // x from -1..1 and z from -1..-2 onto -1..1.
    EXPECT_FLOAT_EQ(p.m[0][0] * -1 + p.m[0][3], -1);
    EXPECT_FLOAT_EQ(p.m[0][0] * 1 + p.m[0][3], 1);
    // The camera looks along -Z, so the near plane at distance 1 is z = -1. A scale of -2 and a
    // shift of -3 satisfy both lines: 2 - 3 = -1 and 4 - 3 = 1.
    EXPECT_FLOAT_EQ(p.m[2][2] * -1 + p.m[2][3], -1);
    EXPECT_FLOAT_EQ(p.m[2][2] * -2 + p.m[2][3], 1);
    EXPECT_EQ(p.m[3][3], 1);
}

TEST(Camera, OffsetsMoveTheImageByPixelsAndTheDepthByUnits)
{
    auto camera = NewCamera();
    camera->SetViewport(640, 480);
    camera->SetOrtho(-320, 320, -240, 240, 1, 1000);
    const uint32 state = camera->GetProjectionState();
    const float depth = camera->ProjectionMatrix().m[2][3];
    camera->SetViewportOffset({10, 0});
    EXPECT_NE(camera->GetProjectionState(), state);
    // The volume is centred, so the shift comes from the offset alone. Clip space is 2 wide over
    // 640 pixels, so an offset of +10 pixels moves the image by -0.03125.
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix().m[0][3], -2.0f * 10 / 640);
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix().m[1][3], 0);

    camera->SetDepthOffset(2);
    // With no depth size set, one unit of depth offset counts as 1 / 65536 of clip depth, and a
    // positive offset brings the image nearer.
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix().m[2][3], depth - 2.0f / 65536);
    EXPECT_EQ(camera->GetProjectionType(), 1u);
}

TEST(Camera, SubviewsSpreadTheirShareOfTheVolume)
{
    auto camera = NewCamera();
    camera->SetViewport(640, 480);
    camera->SetOrtho(-320, 320, -240, 240, 1, 1000);
    const float whole = camera->ProjectionMatrix().m[0][0];
    camera->SetSubview(320, 0, 320, 480);
    const cQ3DMatrix4& p = camera->ProjectionMatrix();
    // The whole volume scales x by 2 / 640; the right half spreads 320 units over the same clip
    // width, which makes 2 / 320. Its left edge is x = 0 and its right edge x = 320.
    EXPECT_FLOAT_EQ(p.m[0][0], 2 * whole);
    EXPECT_FLOAT_EQ(p.m[0][0] * 0 + p.m[0][3], -1);
    EXPECT_FLOAT_EQ(p.m[0][0] * 320 + p.m[0][3], 1);
    // Rows count from the bottom, as in the driver's viewport: the lower
    // half of the image is the volume's y from -240 to 0.
    camera->SetSubview(0, 0, 640, 240);
    // p refers to the camera's own matrix, so this call is made for its effect: it brings the
    // matrix up to date with the new subview before p is read again.
    camera->ProjectionMatrix();
    EXPECT_FLOAT_EQ(p.m[1][1] * -240 + p.m[1][3], -1);
    EXPECT_FLOAT_EQ(p.m[1][1] * 0 + p.m[1][3], 1);
    camera->ClearSubview();
    EXPECT_FALSE(camera->IsSubviewOn());
    EXPECT_FLOAT_EQ(camera->ProjectionMatrix().m[0][0], whole);
}

TEST(Camera, ProjectLandsWhereTheViewVolumeSaysAndUnProjectReturns)
{
    for (const auto& [name, setUp] : kCameraCases)
    {
        auto camera = CityCamera();
        setUp(*camera);
        for (const cQ3DVector3& world : kWorldPoints)
        {
            cQ3DVector3 screen;
            ASSERT_TRUE(camera->Project(world, screen)) << name;
            const cQ3DVector3 expected = ExpectedPixel(*camera, world);
            // Only x and y have a separate expectation; screen.z is the depth that UnProject needs
            // to find the way back.
            EXPECT_NEAR(screen.x, expected.x, 2e-3f) << name;
            EXPECT_NEAR(screen.y, expected.y, 2e-3f) << name;
            cQ3DVector3 back;
            ASSERT_TRUE(camera->UnProject(screen, back)) << name;
            ExpectNear(back, world, 0.05f, name);
        }
    }
}

TEST(Camera, ScaledPlacementStillRoundTrips)
{
    auto camera = CityCamera();
    // Writing the fields directly means keeping the books by hand: the part bit declares the
    // scale, and the counter marks the placement as changed. ExpectedPixel reads no scale, so this
    // test checks the round trip alone.
    camera->LocalXform().scale = 2.0f;
    camera->LocalXform().partMask |= cQ3DTransform::kScale;
    ++camera->LocalXform().changeCounter;
    for (const cQ3DVector3& world : kWorldPoints)
    {
        cQ3DVector3 screen, back;
        ASSERT_TRUE(camera->Project(world, screen));
        ASSERT_TRUE(camera->UnProject(screen, back));
        ExpectNear(back, world, 0.05f, "scaled");
    }
}

TEST(Camera, EyeRayRunsThroughThePointUnderThePixelToTheFarSide)
{
    auto camera = CityCamera();
    camera->SetViewportOffset({0.5f, 0.25f});
    const cQ3DVector3 world{150, 20, 10};
    cQ3DVector3 screen, origin, direction;
    ASSERT_TRUE(camera->Project(world, screen));
    ASSERT_TRUE(camera->GetEyeRay({screen.x, screen.y}, origin, direction));
    // The direction is not a unit vector: it spans the eye's plane to the far plane, 1000 units. A
    // ray starting at the near plane would measure 999 and fail the tolerance.
    EXPECT_NEAR(direction.GetLength(), 1000, 1e-2f);
    cQ3DVector3 farPoint;
    ASSERT_TRUE(camera->UnProject({screen.x, screen.y, 1}, farPoint));
    ExpectNear(origin + direction, farPoint, 0.05f, "far end");
    // The world point lies on the ray.
    cQ3DVector3 unit = direction;
    unit.Normalize();
    // The nearest point of the ray to world, found by projecting onto it; the projection is a true
    // distance only because unit has length 1.
    const cQ3DVector3 along = origin + unit * (world - origin).dot(unit);
    ExpectNear(along, world, 0.05f, "on the ray");
}

TEST(Camera, LookAtBuildsTheAxesFromThePosition)
{
    auto camera = NewCamera();
    camera->SetPosition({0, 100, 100});
    const uint8 before = camera->GetViewState();
    camera->LookAt({0, 0, 0}, {0, 1, 0});
    // The counter is a uint8 and may wrap, so the difference is cut back to uint8: from 255 to 1
    // still counts as 2.
    EXPECT_EQ(uint8(camera->GetViewState() - before), 2);
    const cQ3DMatrix3& r = camera->LocalXform().rotation;
    // Z points from the target back to the camera. X is up cross Z, and Y is Z cross X, which is
    // why Y leans away from the camera.
    ExpectNear(r.GetColumn(2), {0, 0.7071068f, 0.7071068f}, 1e-6f, "Z");
    ExpectNear(r.GetColumn(0), {1, 0, 0}, 1e-6f, "X");
    ExpectNear(r.GetColumn(1), {0, 0.7071068f, -0.7071068f}, 1e-6f, "Y");
    cQ3DVector3 target;
    camera->GetLookAt(target);
    EXPECT_EQ(target, (cQ3DVector3{0, 0, 0}));
}

TEST(Camera, ViewTransformIsDerivedOnlyAfterAChange)
{
    auto camera = CityCamera();
    const uint8 derived = camera->ViewXform().changeCounter;
    EXPECT_EQ(camera->ViewXform().changeCounter, derived);
    // The view maps the camera's position to the origin.
    cQ3DVector3 position, eye;
    camera->GetPosition(position);
    camera->ViewXform().TransformPoints(&position, &eye, 1);
    ExpectNear(eye, {0, 0, 0}, 1e-3f, "origin");

    camera->SetPosition({0, 10, 0});
    // The second read must show the same step of 2, since nothing has changed after the first one
    // derived the view.
    EXPECT_EQ(uint8(camera->ViewXform().changeCounter - derived), 2);
    EXPECT_EQ(uint8(camera->ViewXform().changeCounter - derived), 2);
}

TEST(Camera, MakeIdentityResetsBothTransforms)
{
    auto camera = CityCamera();
    // Derives a view first, so that MakeIdentity has a stale one to clear.
    camera->ViewXform();
    camera->MakeIdentity();
    EXPECT_EQ(camera->LocalXform(), cQ3DTransform());
    const uint8 view = camera->ViewXform().changeCounter;
    EXPECT_EQ(camera->ViewXform(), cQ3DTransform());
    EXPECT_EQ(camera->ViewXform().changeCounter, view);
}
