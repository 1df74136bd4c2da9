#pragma once
#include "Q3DLib/cIQ3DModelInstance.h"

struct cQ3DAnimInfo;
struct cQ3DVector3;

// A model instance that steps through numbered frames over time and has its
// own position and orientation.
class cIQ3DModelInstanceAnimated : public virtual cIQ3DModelInstance
{
public:
    static constexpr uint32 kIID = 0xA818EDD8;

    // The same object as a plain model instance.
    virtual cIQ3DModelInstance* AsModelInstance() = 0;
    virtual bool SetPosition(const cQ3DVector3& position) = 0;
    // From three angles.
    virtual void SetOrientation(const cQ3DVector3& angles) = 0;
    // From a direction and an up vector.
    virtual bool SetOrientation(const cQ3DVector3& direction, const cQ3DVector3& up) = 0;
    virtual void ModelPointToWorldPoint(cQ3DVector3& point) = 0;
    virtual void ModelPointToWorldPoint(float& x, float& y, float& z) = 0;
    virtual void ModelVectorToWorldVector(cQ3DVector3& vector) = 0;
    virtual void ModelVectorToWorldVector(float& x, float& y, float& z) = 0;
    // True when either changed.
    virtual bool SetZoomAndRotation(int zoom, int rotation) = 0;
    virtual bool SetFrameset(int frameset) = 0;
    virtual bool SetFrame(int frame) = 0;
    virtual int GetFrame() = 0;
    virtual int GetFrameCount() = 0;
    // One frame on by direction and play mode; always 2.
    virtual int IncrementFrame() = 0;
    virtual void SetAutoFrameRate(float rate) = 0;
    // 2 when a frame was stepped, else 0.
    virtual int DoAutoFrameUpdate(float elapsed) = 0;
    // 3 loops, 2 bounces, others play once.
    virtual void SetPlayMode(int mode) = 0;
    // The model's animation information, or null.
    virtual const cQ3DAnimInfo* GetAnimInfo() = 0;
    virtual bool SetOpacity(bool enable, float opacity) = 0;
    // True when changed.
    virtual bool SetHighlight(int highlight) = 0;
    virtual bool SetSelfIlluminated(bool selfIlluminated) = 0;

protected:
    ~cIQ3DModelInstanceAnimated() override = default;
};
