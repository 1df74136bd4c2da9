#pragma once
struct cQ3DVector3;

// What follows an automaton with the city view's camera, what the advice
// scripts and the camera effects move it with, needs of the camera control:
// its zoom, rotation, viewport and view target.
class cIVQMCameraControl
{
public:
    virtual int GetZoom() const = 0;
    virtual void GetViewportSize(int& width, int& height) const = 0;
    virtual void GetViewTargetPosition(cQ3DVector3& out) const = 0;
    // Refuses NaN and components beyond the target limit.
    virtual bool SetViewTargetPosition(const cQ3DVector3& target) = 0;
    virtual bool SetViewTargetVelocity(const cQ3DVector3& velocity) = 0;
    // The fraction of a zoom level is a magnification; false when the
    // level is out of range or already set.
    virtual bool SetZoom(float zoom) = 0;
    // Values outside 0..3 and the current rotation are ignored (true).
    virtual bool SetRotation(int rotation) = 0;

protected:
    ~cIVQMCameraControl() = default;
};
