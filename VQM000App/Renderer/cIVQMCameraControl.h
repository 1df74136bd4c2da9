#pragma once
struct cQ3DVector3;

// What follows an automaton with the city view's camera needs of the camera
// control: its zoom, its viewport and its view target.
class cIVQMCameraControl
{
public:
    virtual int GetZoom() const = 0;
    virtual void GetViewportSize(int& width, int& height) const = 0;
    virtual void GetViewTargetPosition(cQ3DVector3& out) const = 0;
    // Refuses NaN and components beyond the target limit.
    virtual bool SetViewTargetPosition(const cQ3DVector3& target) = 0;
    virtual bool SetViewTargetVelocity(const cQ3DVector3& velocity) = 0;

protected:
    ~cIVQMCameraControl() = default;
};
