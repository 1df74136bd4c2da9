/*
 * Keeps the transform, view, frame and draw attributes of a sprite-drawn animated instance, and
 * loads the tables and sheet it is drawn from. A new view or frame is only recorded and flagged in
 * mbViewChanged or mbFrameChanged; Draw reads the flags to pick a cell and rebuild the quad.
 * Loading goes from a key to the animation data, then to one table per zoom and the shared sheet.
 */
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/Q3DAttributeChanges.h"
#include "Q3DLib/Q3DOrientation.h"
#include "Q3DLib/cIQ3DResSpriteAnim.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace
{
using SpriteResources = cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                                      cIHBPersistResourceManager::kServiceID>;
using SpriteSheetBindings = cJXSysServPtr<cIQ3DTextureBindingFactory, cIQ3DTextureBindingFactory::kIID,
                                          cIQ3DTextureBindingFactory::kServiceID>;

// Opacities that stand for no fade at all.
constexpr float kOpacityUnchanged = -100.0f;
constexpr float kOpacityFull = -200.0f;
// Compared with <=, so 0.99 itself still fades while 0.995 is drawn opaque.
constexpr float kOpaqueAbove = 0.99f;
} // namespace

cQ3DModelInstanceAnimatedSprite::cQ3DModelInstanceAnimatedSprite()
{
    mProperties = kPropertyDynamic;
    // In frames per millisecond: one frame a second until SetAutoFrameRate is called.
    mStepper.mRate = 0.001f;
}

bool cQ3DModelInstanceAnimatedSprite::QueryInterface(uint32 iid, void** out)
{
    // The base answers the other interfaces. The cast below picks the right one of two base
    // addresses for the caller.
    if (iid != cIQ3DModelInstanceAnimated::kIID)
        return cQ3DModelInstanceBasic::QueryInterface(iid, out);
    *out = static_cast<cIQ3DModelInstanceAnimated*>(this);
    AddRef();
    return true;
}

void cQ3DModelInstanceAnimatedSprite::GetWorldBounds(cQ3DBoundingBox& out)
{
    // Only the translation is added, because the box comes from quad corners already turned to the
    // camera. Before the first draw it is the unit box, so a position of (10, 0, 0) gives x from
    // 10 to 11.
    out = mLocalBounds;
    out.minimum = out.minimum + mTransform.translation;
    out.maximum = out.maximum + mTransform.translation;
}

bool cQ3DModelInstanceAnimatedSprite::SetPosition(const cQ3DVector3& position)
{
    nQ3D::SetPosition(mTransform, position);
    return true;
}

void cQ3DModelInstanceAnimatedSprite::SetOrientation(const cQ3DVector3& angles)
{
    nQ3D::SetOrientationFromAngles(mTransform, angles);
}

bool cQ3DModelInstanceAnimatedSprite::SetOrientation(const cQ3DVector3& point, const cQ3DVector3& up)
{
    // Uses the position held now, so set that first: at (5, 0, 0), a point of (2, 0, 0) gives the
    // direction (3, 0, 0).
    nQ3D::SetOrientationFromDirection(mTransform, mTransform.translation - point, up);
    return true;
}

void cQ3DModelInstanceAnimatedSprite::ModelPointToWorldPoint(cQ3DVector3& point)
{
    nQ3D::ModelPointToWorldPoint(mTransform, point.x, point.y, point.z);
}

void cQ3DModelInstanceAnimatedSprite::ModelPointToWorldPoint(float& x, float& y, float& z)
{
    nQ3D::ModelPointToWorldPoint(mTransform, x, y, z);
}

void cQ3DModelInstanceAnimatedSprite::ModelVectorToWorldVector(cQ3DVector3& vector)
{
    nQ3D::ModelVectorToWorldVector(mTransform, vector.x, vector.y, vector.z);
}

void cQ3DModelInstanceAnimatedSprite::ModelVectorToWorldVector(float& x, float& y, float& z)
{
    nQ3D::ModelVectorToWorldVector(mTransform, x, y, z);
}

bool cQ3DModelInstanceAnimatedSprite::SetZoomAndRotation(int zoom, int rotation)
{
    if (zoom == mZoom && rotation == mRotation)
        return false;
    mZoom = uint8(zoom);
    mRotation = uint8(rotation);
    // Draw compares the renderer's view with mZoom and mRotation, which may already match after
    // this call, so without the flag it would keep the old quad.
    mbViewChanged = true;
    return true;
}

bool cQ3DModelInstanceAnimatedSprite::SetFrame(int frame)
{
    if (frame != mCurrentFrame)
    {
        mCurrentFrame = uint8(frame);
        mbFrameChanged = true;
    }
    return true;
}

int cQ3DModelInstanceAnimatedSprite::IncrementFrame()
{
    // Bounds the unsigned count so that it cannot turn negative as an int.
    const int count = int(std::min<uint32>(mFrameCount, INT_MAX));
    if (count < 2)
        return 2;
    const int next = mStepper.NextFrame(mCurrentFrame, count);
    if (next != cQ3DFrameStepper::kNoFrame)
        mCurrentFrame = uint8(next);
    // Raised even when the stepper gave no frame; Draw then repeats the lookup for the same frame.
    mbFrameChanged = true;
    return 2;
}

int cQ3DModelInstanceAnimatedSprite::DoAutoFrameUpdate(float elapsed)
{
    return mStepper.AutoUpdate(elapsed, [this] { IncrementFrame(); });
}

bool cQ3DModelInstanceAnimatedSprite::SetOpacity(bool enable, float opacity)
{
    if (enable && opacity == kOpacityUnchanged)
        return true;
    // The -200 marker also lies below the threshold, so it must be ruled out separately. An
    // enabled 0.5 sets kFade with value 0.5; 0.995, or enable false, clears it and stores 1.
    const bool fade = enable && opacity != kOpacityFull && opacity <= kOpaqueAbove;
    if (fade)
        mDrawAttributes.mFlags |= VQMDrawAttributes::kFade;
    else
        mDrawAttributes.mFlags &= uint8(~VQMDrawAttributes::kFade);
    mDrawAttributes.mValue = fade ? opacity : 1.0f;
    return true;
}

bool cQ3DModelInstanceAnimatedSprite::SetHighlight(int highlight)
{
    return nQ3D::SetHighlight(mDrawAttributes, highlight);
}

bool cQ3DModelInstanceAnimatedSprite::SetSelfIlluminated(bool selfIlluminated)
{
    return nQ3D::SetSelfIlluminated(mDrawAttributes, selfIlluminated);
}

bool cQ3DModelInstanceAnimatedSprite::LoadSpriteResource(const cHBPersistResourceKey& key)
{
    SpriteResources resources;
    cJXAutoRefCount<cIQ3DResSpriteAnim> animation;
    // A failure here returns before the instance's present tables and sheet are touched.
    if (!resources ||
        !resources->GetResource(key, cIQ3DResSpriteAnim::kIID, animation.AsPPVoidParam(), 0, nullptr))
        return false;
    return LoadSpriteResource(animation);
}

bool cQ3DModelInstanceAnimatedSprite::LoadSpriteResource(cIQ3DResSpriteAnim* animation)
{
    if (!animation)
        return false;
    const cQ3DSpriteAnimData& data = animation->Data();
    mFrameCount = data.mFrameCount;
    std::copy(std::begin(data.mScales), std::end(data.mScales), mScales);
    SpriteSheetBindings bindings;
    if (TakeTables(data) && bindings)
    {
        cQ3DTextureBinding* sheet = nullptr;
        bindings->GetBinding(cHBPersistResourceKey(data.mSheetType, data.mSheetGroup, data.mSheetInstance),
                             &sheet);
        mpSheet = sheet;
        // The factory's reference for this caller passes to mpSheet.
        if (sheet)
            sheet->Release();
        if (mpSheet)
            return true;
    }
    // TakeTables stops at the first zoom that fails, leaving earlier zooms filled, so a failed
    // load drops the whole set.
    ReleaseTables();
    return false;
}

bool cQ3DModelInstanceAnimatedSprite::TakeTables(const cQ3DSpriteAnimData& data)
{
    SpriteResources resources;
    if (!resources)
        return false;
    for (int zoom = 0; zoom < kZooms; ++zoom)
    {
        const cHBPersistResourceKey key(data.mTableType, data.mTableGroup, data.mTableInstances[zoom]);
        cJXAutoRefCount<cIQ3DResSpriteAnimTable> table;
        if (!resources->GetResource(key, cIQ3DResSpriteAnimTable::kIID, table.AsPPVoidParam(), 0, nullptr) ||
            !mTables[zoom].Init(table))
            return false;
    }
    return true;
}

void cQ3DModelInstanceAnimatedSprite::ReleaseTables()
{
    for (int zoom = kZooms - 1; zoom >= 0; --zoom)
        mTables[zoom].Clear();
}

bool GetSpriteAnimFromResourceKey(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out)
{
    // The count starts at 0 and this holder makes it 1, so a failed load deletes the sprite on
    // return.
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite(new cQ3DModelInstanceAnimatedSprite);
    *out = nullptr;
    if (!sprite->LoadSpriteResource(key))
        return false;
    *out = sprite;
    // The caller's reference: the count goes to 2 here and back to 1 when the local holder ends.
    sprite->AddRef();
    return true;
}
