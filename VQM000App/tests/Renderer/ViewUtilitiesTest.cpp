/*
 * Compares the results of VQMViewUtilities with the camera itself, with worked numbers and with
 * each other. The fixture supplies a camera, its control and a renderer, and the tests move the
 * view through the control and then ask the utilities about it. Projection works in place on
 * arrays of three floats, so a point that is needed later is copied first. The first test uses
 * static functions alone and needs no camera.
 */
#include "Q3DLib/VQMPickTypes.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"

#include <cmath>

namespace
{
struct cBox
{
    float min[3];
    float max[3];
};

// A cube of the given half size about a point.
cBox BoxAround(const cQ3DVector3& centre, float half)
{
    return {{centre.x - half, centre.y - half, centre.z - half},
            {centre.x + half, centre.y + half, centre.z + half}};
}

// A tolerance of 0 asks for exact equality.
void ExpectNear3(const float* actual, const cQ3DVector3& expected, float tolerance, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " axis " << i;
}
} // namespace

class ViewUtilitiesTest : public CameraViewFixture
{
protected:
    // The view's horizontal right axis and its frustum's half width.
    cQ3DVector3 Right() const
    {
        const cQ3DTransform& view = mCamera->ViewXform();
        // The first row of the view rotation is the camera's right axis in world coordinates.
        return {view.rotation[0][0], view.rotation[0][1], view.rotation[0][2]};
    }
    // Turns the full viewport width from pixels into world units and halves it, which gives the
    // distance from the view's centre line to either side.
    float HalfWidth() const { return mUtilities.ViewportUnitsToWorldUnits(kWidth) / 2; }
};

TEST(ViewUtilitiesSmall, RotationsEdgesAndBlocks)
{
    struct Case
    {
        int rotation;
        cQ3DVector3 expected;
    };
    // A quarter turn is about the y axis: rotation 1 takes x to z and z to minus x, so {1, 2, 3}
    // becomes {-3, 2, 1}. Rotation 5 acts as 1, and -1 leaves the vector alone.
    for (const Case& c : {Case{0, {1, 2, 3}}, Case{1, {-3, 2, 1}}, Case{2, {-1, 2, -3}}, Case{3, {3, 2, -1}},
                          Case{5, {-3, 2, 1}}, Case{-1, {1, 2, 3}}})
    {
        float v[3] = {1, 2, 3};
        VQMViewUtilities::RotateVector(v, c.rotation);
        ExpectNear3(v, c.expected, 0, "rotation");
    }
    // Starts with values that no edge has, so that a component left unwritten would show.
    float edge[3] = {9, 9, 9};
    VQMViewUtilities::GetVectorForEdge(edge, 6);
    ExpectNear3(edge, {0, 0, 1}, 0, "edge");

    // Rounds towards minus infinity and not towards zero: -5 goes to -8, while a plain integer
    // division would give -4.
    EXPECT_EQ(VQMViewUtilities::RoundDownToNearestBlockBoundary(-5, 4), -8);
    EXPECT_EQ(VQMViewUtilities::RoundDownToNearestBlockBoundary(-8, 4), -8);
    EXPECT_EQ(VQMViewUtilities::RoundDownToNearestBlockBoundary(5.5f, 4), 4);
    EXPECT_EQ(VQMViewUtilities::RoundUpToNearestBlockBoundary(5, 4), 8);
    // A fraction alone does not reach the next block: 4.5 stays at 4, while a whole 5 goes up to
    // 8.
    EXPECT_EQ(VQMViewUtilities::RoundUpToNearestBlockBoundary(4.5f, 4), 4);
    EXPECT_EQ(VQMViewUtilities::RoundUpToNearestBlockBoundary(-5, 4), -4);

    EXPECT_NEAR(VQMViewUtilities::GetCityWidthFromOrthoView(16, 2), 20.9050f, 1e-3f);
    // Half a turn comes out as minus pi; a caller that compares angles must allow for the sign.
    EXPECT_FLOAT_EQ(VQMViewUtilities::GetObjectYRotationAngle(2), -3.1415927f);
    EXPECT_FLOAT_EQ(VQMViewUtilities::GetYawAngle2D(0, -1), 0);
}

TEST_F(ViewUtilitiesTest, TakesTheCameraAndAnswersAboutTheCity)
{
    ASSERT_TRUE(mUtilities.IsReady());
    float position[3] = {-3, 7, 5000};
    mUtilities.ClipWorldPositionToCityPosition(position);
    // Only x and z are clipped, into 0 to 4095, and the height passes through. The corner further
    // down lies at 4096, one past the highest clipped position.
    ExpectNear3(position, {0, 7, 4095}, 0, "clipped");

    // The edges, rotation and corner asked for below follow this call without another step in the
    // test.
    mControl->SetRotation(3);
    int first, second, zoom, rotation;
    mUtilities.GetVisibleEdges(first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    mUtilities.GetZoomAndRotation(zoom, rotation);
    EXPECT_EQ(rotation, 3);

    // Corner 0 at rotation 3 is the far corner of the city.
    float corner[3];
    mUtilities.GetCityCornerPosition(0, corner);
    ExpectNear3(corner, {4096, 0, 4096}, 0, "corner");

    // Comes last because it leaves the utilities without a camera: the update takes the renderer's
    // null camera, after which they are not ready and refuse to make a ray.
    mRenderer.mpCamera = nullptr;
    mUtilities.UpdateCameraPosition(mControl);
    EXPECT_FALSE(mUtilities.IsReady());
    float origin[3], direction[3];
    EXPECT_FALSE(mUtilities.ViewportPositionToRay(10, 10, origin, direction));
}

TEST_F(ViewUtilitiesTest, ProjectsLikeTheCameraAtEveryZoomAndRotation)
{
    const cQ3DVector3 points[] = {{2048, 0, 2048}, {1900, 35, 2200}, {2300, 120, 1800}};
    for (int zoom = 0; zoom < 5; ++zoom)
        for (int rotation = 0; rotation < 4; ++rotation)
        {
            mControl->SetZoomAndRotation(zoom, rotation);
            for (const cQ3DVector3& point : points)
            {
                cQ3DVector3 pixel;
                ASSERT_TRUE(mCamera->Project(point, pixel));
                float p[3] = {point.x, point.y, point.z};
                mUtilities.ProjectPointToViewportCoordinates(p);
                EXPECT_NEAR(p[0], pixel.x, 0.05f) << zoom << "/" << rotation;
                EXPECT_NEAR(p[1], pixel.y, 0.05f) << zoom << "/" << rotation;
                // Takes p as the projection left it, third component included. Two pixel
                // coordinates alone would fix only a line through the world, not the point on it.
                mUtilities.UnProjectPointFromViewportCoordinatesToWorldCoordinates(p);
                ExpectNear3(p, point, 0.05f, "back");
            }
        }
}

TEST_F(ViewUtilitiesTest, RayThroughATargetPixelMeetsTheGroundAtTheTarget)
{
    mControl->SetViewTargetPosition({1500, 0, 2500});
    float target[3] = {1500, 0, 2500};
    mUtilities.ProjectPointToViewportCoordinates(target);
    // The target rarely falls on a whole pixel, so the ground point found is near the target but
    // not equal to it. The checks below therefore compare pixels rather than world positions.
    const int x = int(std::lround(target[0])), y = int(std::lround(target[1]));
    float ground[3];
    ASSERT_TRUE(mUtilities.GetViewportPointIntersectionWithGroundPlane(x, y, ground));
    float back[3] = {ground[0], ground[1], ground[2]};
    mUtilities.ProjectPointToViewportCoordinates(back);
    EXPECT_NEAR(back[0], float(x), 0.01f);
    EXPECT_NEAR(back[1], float(y), 0.01f);
    EXPECT_NEAR(ground[1], 0, 1e-3f);

    float centreMin[3], centreMax[3], areaMin[3], areaMax[3];
    mUtilities.GetGroundPlaneVisibleAreaRectangle(centreMin, centreMax, areaMin, areaMax);
    for (int i : {0, 2})
    {
        // Integer division picks the target's own coordinate: 1500 for i = 0 (x) and 1500 + 1000 =
        // 2500 for i = 2 (z).
        EXPECT_LE(areaMin[i], 1500 + 1000 * (i / 2)) << i;
        // The area's lower edge lies on a multiple of 64, which can only widen it beyond the
        // rectangle it encloses.
        EXPECT_EQ(std::fmod(areaMin[i], 64.0f), 0) << i;
        EXPECT_LE(areaMin[i], centreMin[i]) << i;
        EXPECT_GE(areaMax[i], centreMax[i]) << i;
    }
}

TEST_F(ViewUtilitiesTest, BoxTestsUseTheSideLinesAndTopAndBottomPlanesOnly)
{
    const cQ3DVector3 target = Target();
    const cQ3DVector3 right = Right();
    const float half = HalfWidth();
    cQ3DVector3 position;
    mCamera->GetPosition(position);
    // Points from the camera to the target; the cases behind the camera go back along this line.
    cQ3DVector3 look = target - position;
    look.Normalize();
    struct Case
    {
        const char* name;
        cBox box;
        bool visible;
    };
    // The right axis is horizontal but may run diagonally to the box's axes, so a cube of half
    // size 20 reaches up to about 28 along it. At 60 beyond the side it is clear of the line, and
    // centred on the line it must straddle it.
    const Case cases[] = {
        {"at the target", BoxAround(target, 5), true},
        {"straddling the right side", BoxAround(target + right * half, 20), true},
        {"straddling the left side", BoxAround(target - right * half, 20), true},
        {"beyond the right side", BoxAround(target + right * (half + 60), 20), false},
        {"beyond the left side", BoxAround(target - right * (half + 60), 20), false},
        {"far behind the camera", BoxAround(position - look * 20000, 5), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mUtilities.IsBoundingBoxInViewFrustum(c.box.min, c.box.max), c.visible) << c.name;

    // The same place as in the last case above, where the box passed because near and far are not
    // tested for boxes.
    const float behind[3] = {position.x - look.x * 20000, position.y - look.y * 20000,
                             position.z - look.z * 20000};
    EXPECT_FALSE(mUtilities.IsPointInViewFrustum(behind)) << "points do test near and far";
    const float ahead[3] = {target.x, target.y, target.z};
    EXPECT_TRUE(mUtilities.IsPointInViewFrustum(ahead));
}

TEST_F(ViewUtilitiesTest, WholeViewportDrawFrustumAnswersAsTheViewFrustum)
{
    const cQ3DVector3 target = Target();
    const cQ3DVector3 right = Right();
    const float half = HalfWidth();
    const int topLeft[2] = {0, 0};
    const int bottomRight[2] = {kWidth, kHeight};
    // A smaller rectangle first, so that the whole one has something to replace.
    const int partTopLeft[2] = {kWidth / 2, 0};
    mUtilities.BuildDrawFrustumDataFromViewportRect(partTopLeft, bottomRight);
    // Half of the half width to the left of the target is the middle of the left half, which the
    // rectangle starting at kWidth / 2 leaves out.
    EXPECT_FALSE(mUtilities.IsBoundingBoxInDrawFrustum(BoxAround(target - right * (half / 2), 5).min,
                                                       BoxAround(target - right * (half / 2), 5).max))
        << "left half outside the right-half rectangle";
    EXPECT_TRUE(mUtilities.IsBoundingBoxInDrawFrustum(BoxAround(target + right * (half / 2), 5).min,
                                                      BoxAround(target + right * (half / 2), 5).max));

    mUtilities.BuildDrawFrustumDataFromViewportRect(topLeft, bottomRight);
    // Steps of a quarter are exact in a float, so the loop ends on 1.5 itself. The sides lie at -1
    // and 1, so there are boxes inside, on and beyond both.
    for (float across = -1.5f; across <= 1.5f; across += 0.25f)
    {
        const cBox box = BoxAround(target + right * (half * across), 10);
        EXPECT_EQ(mUtilities.IsBoundingBoxInDrawFrustum(box.min, box.max),
                  mUtilities.IsBoundingBoxInViewFrustum(box.min, box.max))
            << across;
    }
    cQ3DVector3 viewMin, viewMax, drawMin, drawMax;
    // True asks for the view frustum and false for the draw frustum. Both are cut to the city,
    // hence the limit of 4096 below.
    mUtilities.GetFrustumAABBCityClipped(true, viewMin, viewMax);
    mUtilities.GetFrustumAABBCityClipped(false, drawMin, drawMax);
    EXPECT_EQ(viewMin, drawMin);
    EXPECT_EQ(viewMax, drawMax);
    EXPECT_GT(viewMax.x, viewMin.x);
    EXPECT_LE(viewMax.x, 4096);
    float a[2], b[2];
    // Null is accepted for the corners that are not wanted. The comparison is exact, as both
    // rectangles are the whole viewport.
    mUtilities.GetDrawFrustumGroundPlanePositions(a, nullptr, nullptr, nullptr);
    mUtilities.GetViewportLimitsGroundPlanePositions(b, nullptr, nullptr, nullptr);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
}

TEST_F(ViewUtilitiesTest, BoxProjectsIntoARectangleAroundItsPixels)
{
    for (int rotation = 0; rotation < 4; ++rotation)
    {
        mControl->SetRotation(rotation);
        const cBox box = {{2000, 0, 2000}, {2040, 30, 2060}};
        int topLeft[2], bottomRight[2];
        mUtilities.ProjectBoundingBoxToViewportRectangle(box.min, box.max, topLeft, bottomRight);
        for (int k = 0; k < 8; ++k)
        {
            // The bits of k choose the corner, 1 for x, 2 for y and 4 for z: k = 5 gives maximum
            // x, minimum y and maximum z, which is {2040, 0, 2060}.
            float corner[3] = {k & 1 ? box.max[0] : box.min[0], k & 2 ? box.max[1] : box.min[1],
                               k & 4 ? box.max[2] : box.min[2]};
            mUtilities.ProjectPointToViewportCoordinates(corner);
            EXPECT_GE(corner[0], topLeft[0] - 0.01f) << rotation << " corner " << k;
            EXPECT_LE(corner[0], bottomRight[0] + 0.01f) << rotation << " corner " << k;
            EXPECT_GE(corner[1], topLeft[1] - 0.01f) << rotation << " corner " << k;
            EXPECT_LE(corner[1], bottomRight[1] + 0.01f) << rotation << " corner " << k;
        }
    }
}

TEST_F(ViewUtilitiesTest, PickAlongThePixelRayFindsTheGroundUnderIt)
{
    const cQ3DVector3 target = Target();
    float pixel[3] = {target.x, target.y, target.z};
    mUtilities.ProjectPointToViewportCoordinates(pixel);
    cVQMPickContext context;
    // Fills the ray of the pick context; the rest of it keeps its initial state, in which nothing
    // has been hit.
    ASSERT_TRUE(mUtilities.ViewportPositionToRay(int(std::lround(pixel[0])), int(std::lround(pixel[1])),
                                                 context.mOrigin, context.mDirection));
    const float a[3] = {target.x - 20, 0, target.z - 20};
    const float b[3] = {target.x + 20, 0, target.z - 20};
    const float c[3] = {target.x, 0, target.z + 20};
    // A hit is remembered in the context. The next pick must use this same context, or the wider
    // triangle in the same plane would count as a first hit and be accepted.
    ASSERT_TRUE(VQMViewUtilities::TrianglePick(&context, a, b, c));
    // The same ground point again is no nearer.
    const float wider[3] = {a[0] - 5, 0, a[2]};
    EXPECT_FALSE(VQMViewUtilities::TrianglePick(&context, wider, b, c));
}
