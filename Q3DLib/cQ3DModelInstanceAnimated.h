#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DFrameStepper.h"
#include "Q3DLib/cQ3DModelInstance.h"

struct cHBPersistResourceKey;

// A model instance that plays the per-frame meshes of a model resource. It
// has no clock of its own: time moves only through DoAutoFrameUpdate, in
// milliseconds, at a rate in frames per millisecond.
class cQ3DModelInstanceAnimated
    : public cJXAddedFaces<cQ3DModelInstanceAnimated, cQ3DModelInstance, cIQ3DModelInstanceAnimated>
{
public:
    // Until first used, the rate is kRateUnset; kModelRate stands for the
    // model's own rate.
    static constexpr float kRateUnset = -100.0f;
    static constexpr float kModelRate = -200.0f;

    cQ3DModelInstanceAnimated();
    ~cQ3DModelInstanceAnimated() override = default;

    cIQ3DModelInstance* AsModelInstance() override;
    bool SetPosition(const cQ3DVector3& position) override;
    void SetOrientation(const cQ3DVector3& angles) override;
    bool SetOrientation(const cQ3DVector3& direction, const cQ3DVector3& up) override;
    void ModelPointToWorldPoint(cQ3DVector3& point) override;
    void ModelPointToWorldPoint(float& x, float& y, float& z) override;
    void ModelVectorToWorldVector(cQ3DVector3& vector) override;
    void ModelVectorToWorldVector(float& x, float& y, float& z) override;
    bool SetZoomAndRotation(int zoom, int rotation) override;
    bool SetFrameset(int frameset) override;
    bool SetFrame(int frame) override;
    int GetFrame() override { return mCurrentFrame; }
    int GetFrameCount() override;
    int IncrementFrame() override;
    void SetAutoFrameRate(float rate) override;
    int DoAutoFrameUpdate(float elapsed) override;
    void SetPlayMode(int mode) override { mStepper.mPlayMode = uint8(mode); }
    const cQ3DAnimInfo* GetAnimInfo() override;
    bool SetOpacity(bool enable, float opacity) override;
    bool SetHighlight(int highlight) override;
    bool SetSelfIlluminated(bool selfIlluminated) override;

    // Takes the model's meshes and materials for the frame and shows it;
    // false, with nothing changed, when the model has no such frame.
    bool ShowModelFrame(cIQ3DResModel& model, uint32 frame);

    int GetRotation() const { return mRotation; }
    int GetDirection() const { return mStepper.mDirection; }
    float GetFrameAccumulator() const { return mStepper.mAccumulator; }
    float GetAutoFrameRate() const { return mStepper.mRate; }

private:
    uint8 mRotation = 0;
    cQ3DFrameStepper mStepper;
};

// An animated instance of the model, or of the sprite animation, under key;
// false, with out untouched, for a key of another type or no resource.
bool GetAnimatedModelFromResourceKey(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out);
// An instance of the model under key at its first frame.
bool GetMeshAnimFromResourceKey(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out);
