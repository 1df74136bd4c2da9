/*
 * Adds placement, frame stepping and draw settings to a model instance. Time enters through
 * DoAutoFrameUpdate(): the stepper gathers fractional frames and, once one is due, calls
 * IncrementFrame(), which gets a number from NextFrame() and has SetFrame() swap in that frame's
 * meshes and materials. The free functions at the end start from a resource key and choose between
 * mesh and sprite animation.
 */
#include "Q3DLib/cQ3DModelInstanceAnimated.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/Q3DAttributeChanges.h"
#include "Q3DLib/Q3DOrientation.h"
#include "Q3DLib/cIQ3DResSpriteAnim.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"

#include <utility>

namespace
{
using ModelResources = cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                                     cIHBPersistResourceManager::kServiceID>;

// What callers pass for "no opacity of its own".
bool IsOpacityMarker(float opacity)
{
    // Both markers lie below 0.99, so without this test SetOpacity() would take them for real
    // opacities.
    return opacity == -100.0f || opacity == -200.0f;
}
} // namespace

cQ3DModelInstanceAnimated::cQ3DModelInstanceAnimated()
{
    // Dynamic from the start, with no draw class until a model gives one.
    mProperties = kPropertyDynamic;
    // No model is known yet, so its rate is looked up at the first automatic update.
    mStepper.mRate = kRateUnset;
}

cIQ3DModelInstance* cQ3DModelInstanceAnimated::AsModelInstance()
{
    return this;
}

bool cQ3DModelInstanceAnimated::SetPosition(const cQ3DVector3& position)
{
    nQ3D::SetPosition(mTransform, position);
    return true;
}

void cQ3DModelInstanceAnimated::SetOrientation(const cQ3DVector3& angles)
{
    nQ3D::SetOrientationFromAngles(mTransform, angles);
}

bool cQ3DModelInstanceAnimated::SetOrientation(const cQ3DVector3& direction, const cQ3DVector3& up)
{
    nQ3D::SetOrientationFromDirection(mTransform, direction, up);
    return true;
}

void cQ3DModelInstanceAnimated::ModelPointToWorldPoint(cQ3DVector3& point)
{
    nQ3D::ModelPointToWorldPoint(mTransform, point.x, point.y, point.z);
}

void cQ3DModelInstanceAnimated::ModelPointToWorldPoint(float& x, float& y, float& z)
{
    nQ3D::ModelPointToWorldPoint(mTransform, x, y, z);
}

void cQ3DModelInstanceAnimated::ModelVectorToWorldVector(cQ3DVector3& vector)
{
    nQ3D::ModelVectorToWorldVector(mTransform, vector.x, vector.y, vector.z);
}

void cQ3DModelInstanceAnimated::ModelVectorToWorldVector(float& x, float& y, float& z)
{
    nQ3D::ModelVectorToWorldVector(mTransform, x, y, z);
}

// One model serves every zoom and rotation.
bool cQ3DModelInstanceAnimated::SetZoomAndRotation(int, int rotation)
{
    mRotation = uint8(rotation);
    return false;
}

// A mesh-animated model has no framesets.
bool cQ3DModelInstanceAnimated::SetFrameset(int)
{
    return false;
}

bool cQ3DModelInstanceAnimated::SetFrame(int frame)
{
    // The current frame succeeds without a fetch, and so does frame 0 on a new instance that has
    // no model yet.
    if (frame == mCurrentFrame)
        return true;
    cIQ3DResModel* model = GetResModel();
    return frame >= 0 && model && ShowModelFrame(*model, uint32(frame));
}

// The material copies of the new frame get the same draw settings as the
// first frame's did.
bool cQ3DModelInstanceAnimated::ShowModelFrame(cIQ3DResModel& model, uint32 frame)
{
    // Filled apart from mData, so a failed fetch leaves the frame on show untouched.
    cQ3DModelData data;
    // The current frame is kept in 16 bits; 65536 would be stored as 0.
    if (frame > 0xFFFF || !model.GetModelFrame(frame, &data))
        return false;
    mData = std::move(data);
    mCurrentFrame = uint16(frame);
    // Must follow the move into mData, because it adjusts the first material there; done earlier,
    // it would change the material being replaced.
    SetModelResource(&model);
    return true;
}

const cQ3DAnimInfo* cQ3DModelInstanceAnimated::GetAnimInfo()
{
    cIQ3DResModel* model = GetResModel();
    return model ? model->GetAnimInfo() : nullptr;
}

int cQ3DModelInstanceAnimated::GetFrameCount()
{
    const cQ3DAnimInfo* info = GetAnimInfo();
    return info ? info->mFrameCount : 0;
}

int cQ3DModelInstanceAnimated::IncrementFrame()
{
    // No frame comes back for fewer than two frames, a stopped direction or the end of a play-once
    // run; the present frame then stays, and the result is still 2.
    const int next = mStepper.NextFrame(mCurrentFrame, GetFrameCount());
    if (next != cQ3DFrameStepper::kNoFrame)
        SetFrame(next);
    return 2;
}

void cQ3DModelInstanceAnimated::SetAutoFrameRate(float rate)
{
    if (rate != kModelRate)
    {
        mStepper.mRate = rate;
        return;
    }
    // The model's rate is in frames per second, elapsed times in milliseconds.
    const cQ3DAnimInfo* info = GetAnimInfo();
    // A rate of 30 becomes 0.03, so 40 ms forward add 1.2 frames: one step, with 0.2 carried over.
    // Without a model the rate is 0, which AutoUpdate() treats as standing still.
    mStepper.mRate = info ? float(info->mFrameRate) * 0.001f : 0.0f;
}

int cQ3DModelInstanceAnimated::DoAutoFrameUpdate(float elapsed)
{
    // Settled before AutoUpdate(), which would otherwise multiply the elapsed time by the marker.
    if (mStepper.mRate == kRateUnset)
        SetAutoFrameRate(kModelRate);
    return mStepper.AutoUpdate(elapsed, [this] { IncrementFrame(); });
}

// A model that blends always fades, at full opacity unless asked for less.
bool cQ3DModelInstanceAnimated::SetOpacity(bool enable, float opacity)
{
    // Fading and value are reset first, so an earlier opacity does not outlive a call that asks
    // for none.
    mDrawAttributes.mFlags &= uint8(~VQMDrawAttributes::kFade);
    mDrawAttributes.mValue = 1.0f;
    if (mProperties & kPropertyDrawClassBlended)
        mDrawAttributes.mFlags |= VQMDrawAttributes::kFade;
    // An enabled 0.5 fades at half; 1.0 or a marker leaves the value at 1.0, with fading on only
    // if the model blends.
    if (enable && opacity <= 0.99f && !IsOpacityMarker(opacity))
    {
        mDrawAttributes.mFlags |= VQMDrawAttributes::kFade;
        mDrawAttributes.mValue = opacity;
    }
    return true;
}

bool cQ3DModelInstanceAnimated::SetHighlight(int highlight)
{
    return nQ3D::SetHighlight(mDrawAttributes, highlight);
}

bool cQ3DModelInstanceAnimated::SetSelfIlluminated(bool selfIlluminated)
{
    return nQ3D::SetSelfIlluminated(mDrawAttributes, selfIlluminated);
}

bool GetAnimatedModelFromResourceKey(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out)
{
    // The key's type alone picks the maker; an unknown type gives false and leaves out unwritten.
    if (key.type == cIQ3DResModel::kType)
        return GetMeshAnimFromResourceKey(key, out);
    if (key.type == cIQ3DResSpriteAnim::kType)
        return GetSpriteAnimFromResourceKey(key, out);
    return false;
}

bool GetMeshAnimFromResourceKey(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out)
{
    ModelResources resources;
    cJXAutoRefCount<cIQ3DResModel> model;
    // The service, the fetch and the pointer are all tested before the model is used. The
    // reference held here ends on return.
    if (!resources || !resources->GetResource(key, cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr) ||
        !model)
        return false;
    return model->GetModelInstance(0, out);
}
