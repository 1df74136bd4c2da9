#pragma once
struct cQ3DVector3;

// The city view's geometry as the occupants that shape and draw themselves
// see it: the view's zoom, rotation and angles, and the scale between the
// viewport and the world. The renderer keeps it current after each camera
// change. Points and vectors are 3 floats, x and z along the ground, y up.
class cIVQMViewUtilities
{
public:
    virtual void GetZoomAndRotation(int& zoom, int& rotation) const = 0;
    // The two city edges that face the viewer.
    virtual void GetVisibleEdges(int& first, int& second) const = 0;
    virtual void GetCameraViewAngles(float& yaw, float& pitch, float& tilt) const = 0;
    virtual float ViewportUnitsToWorldUnits(float length) const = 0;
    // The camera's unit look direction.
    virtual const cQ3DVector3& GetViewDirection() const = 0;
    // Where the camera stands, the ground point it looks at and its unit up
    // vector.
    virtual const cQ3DVector3& GetCameraPosition() const = 0;
    virtual const cQ3DVector3& GetLookAtPosition() const = 0;
    virtual const cQ3DVector3& GetCameraUp() const = 0;
    // In pixels.
    virtual void GetViewportSize(int& width, int& height) const = 0;
    virtual void ProjectPointToViewCoordinates(float* xyz) const = 0;
    // Pixels of the viewport, and back to the world.
    virtual void ProjectPointToViewportCoordinates(float* xyz) const = 0;
    // x and y in pixels; z stays in view units.
    virtual void ProjectPointToViewportCoordinates2D(float* xyz) const = 0;
    virtual void UnProjectPointFromViewportCoordinatesToWorldCoordinates(float* xyz) const = 0;
    // The ground the view shows, in metres: minimum x, minimum z, maximum x,
    // maximum z.
    virtual void GetVisibleWorldRect(float* rect) const = 0;
    // Whether any of the box (minimum and maximum corners) lies inside the
    // frustum the view draws.
    virtual bool IsBoundingBoxInDrawFrustum(const float* min, const float* max) const = 0;
    // The world box holding the view frustum: minimum x, y, z and maximum.
    virtual void GetViewFrustumBoundingBox(float* min, float* max) const = 0;

protected:
    ~cIVQMViewUtilities() = default;
};
