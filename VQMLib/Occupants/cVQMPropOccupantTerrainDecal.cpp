/*
 * Lays a texture on the terrain as a prop whose opacity can fade over time. Showing the prop
 * through SetAllFlags makes AddOverlay ask one of the terrain view's overlay managers for a decal;
 * later changes of size, position and opacity act on the returned handle. SetOpacityFade sets a
 * rate and joins the animation ticks, DoMessage hands the elapsed time to AdvanceFade, and
 * CompleteFade carries out the chosen ending. mpOverlayManager and mDecalHandle are set and
 * cleared together. After Read, the decal needs Init before its tick registration and its
 * reference to itself are real.
 */
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>
#include <cmath>

namespace
{
constexpr float kDecalHalfThickness = 0.1f;
constexpr float kNewDecalHalfSize = 16.0f;
constexpr float kSecondsPerMillisecond = 0.001f;

// Data3 carries the milliseconds as a float in its low 32 bits.
float TerrainDecalElapsedMilliseconds(cIHBMessage2& message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // A message without the standard interface counts as 0 ms, which leaves mFadeValue where it
    // was.
    if (!message.QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return 0.0f;
    return std::bit_cast<float>(uint32(standard->GetData3()));
}
} // namespace

cVQMPropOccupantTerrainDecal::cVQMPropOccupantTerrainDecal()
    : mDecalHandle(cITRNOverlayManager::kInvalidHandle)
{
}

bool cVQMPropOccupantTerrainDecal::QueryInterface(uint32 iid, void** out)
{
    // Both IDs give the cIVQMPropOccupantTerrainDecal base, hence the explicit cast; any other ID
    // is left to cVQMPropOccupant.
    if (iid != cIVQMPropOccupantTerrainDecal::kIID && iid != kCLSID)
        return cVQMPropOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMPropOccupantTerrainDecal*>(this);
    AddRef();
    return true;
}

uint32 cVQMPropOccupantTerrainDecal::AddRef()
{
    return cVQMPropOccupant::AddRef();
}

uint32 cVQMPropOccupantTerrainDecal::Release()
{
    return cVQMPropOccupant::Release();
}

void cVQMPropOccupantTerrainDecal::SetDecalTexture(const cHBPersistResourceKey& key, float size)
{
    // The key is used when AddOverlay next runs, so it has to be set before the decal is shown.
    mTextureKey = key;
    mSize = size;
    // A size of 16 gives a box from -8 to 8 in x and z and from -0.1 to 0.1 in height.
    const float half = size / 2;
    const float min[3] = {-half, -kDecalHalfThickness, -half};
    const float max[3] = {half, kDecalHalfThickness, half};
    SetBoundingBox(min, max);
}

void cVQMPropOccupantTerrainDecal::SetOpacity(float opacity)
{
    mOpacity = opacity;
    if (HasOverlay())
        mpOverlayManager->SetOverlayAlpha(mDecalHandle, mOpacity);
}

// The rate is opacity per second, signed by direction: from 1 to 0 in 2 seconds gives (0 - 1) / 2
// = -0.5. The value itself moves in DoMessage, on the ticks.
void cVQMPropOccupantTerrainDecal::SetOpacityFade(float duration, tCompletionAction action, float from,
                                                  float to)
{
    mFadeValue = from;
    mFadeEnd = to;
    mCompletionAction = action;
    if (duration > 0.0f && to != from)
        mFadeRate = (to - from) / duration;
    else
    {
        // Dividing by no time would give an endless or undefined rate, and
        // no change a rate of 0, which the ticks take for no fade at all:
        // the end shows now and the next tick completes the fade.
        mFadeValue = to;
        // With from 1 and to 0 the value is already 0 and the rate -1: a 20 ms tick takes it to
        // -0.02, past the end, and AdvanceFade completes the fade.
        mFadeRate = to < from ? -1.0f : 1.0f;
        SetOpacity(to);
    }
    // The decal has to last until its fade ends, even if its other holders let go before; Shutdown
    // gives this reference back.
    if (action == kDeleteProp)
        HoldItself();
    StartTicking();
}

void cVQMPropOccupantTerrainDecal::SetDecalSize(float size)
{
    mSize = size;
    if (!HasOverlay())
        return;
    // The present values are fetched first, so that the update writes back unchanged what is not
    // set here.
    cITRNOverlayManager::cDecalInfo info;
    mpOverlayManager->DecalInfo(mDecalHandle, &info);
    info.size = size;
    mpOverlayManager->UpdateDecalInfo(mDecalHandle, info);
}

bool cVQMPropOccupantTerrainDecal::Init()
{
    if (IsInitialized())
        return true;
    // A decal not read from a record starts with a cube of 32 a side and no fade. This replaces
    // the box of an earlier SetDecalTexture and stops an earlier SetOpacityFade, so both belong
    // after Init.
    if (!IsLoaded())
    {
        const float min[3] = {-kNewDecalHalfSize, -kNewDecalHalfSize, -kNewDecalHalfSize};
        const float max[3] = {kNewDecalHalfSize, kNewDecalHalfSize, kNewDecalHalfSize};
        SetBoundingBox(min, max);
        mFadeRate = 0.0f;
    }
    cVQMPropOccupant::Init();
    // Read filled both flags from the record, but this object has neither taken the reference nor
    // joined the ticks. Each flag is cleared first because HoldItself and StartTicking return at
    // once when it is set.
    if (mbRestoreSelfHold)
    {
        mbRestoreSelfHold = false;
        if (mbHoldsItself)
        {
            mbHoldsItself = 0;
            HoldItself();
        }
        if (mbTicking)
        {
            mbTicking = 0;
            StartTicking();
        }
    }
    return true;
}

bool cVQMPropOccupantTerrainDecal::Shutdown()
{
    if (!IsInitialized())
        return true;
    RemoveOverlay();
    // AddOverlay refuses a key whose instance is 0, so showing the decal after this adds nothing
    // until a new key is set.
    mTextureKey.instance = 0;
    cVQMPropOccupant::Shutdown();
    StopTicking();
    if (mbHoldsItself)
    {
        // The last thing done: this may destroy the decal.
        mbHoldsItself = 0;
        Release();
    }
    return true;
}

bool cVQMPropOccupantTerrainDecal::Write(cIHBOStream& stream) const
{
    return WriteRecordOver(
        stream, kRecordVersion, [&] { return cVQMPropOccupant::Write(stream); },
        [&] { WriteOwnFields(stream); });
}

bool cVQMPropOccupantTerrainDecal::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The version is tested before the rest is read, so a record of another version leaves the
    // decal's fields as they were.
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMPropOccupant::Read(stream))
        return false;
    ReadOwnFields(stream);
    return !stream.GetError();
}

uint32 cVQMPropOccupantTerrainDecal::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMPropOccupantTerrainDecal::DoMessage(cIHBMessage2* message)
{
    if (message->GetType() != kVQMMessageAnimationTick)
        return false;
    // Time spent hidden does not count towards the fade: the tick is taken as handled, but the
    // value stays. A rate of 0 means that no fade is set.
    if (!HasOverlay() || !IsFlagSet(kFlagShown) || mFadeRate == 0.0f)
        return true;
    // Completing the fade may shut the decal down and drop its own
    // reference; it must live until this call is over.
    cJXAutoRefCount<cVQMPropOccupantTerrainDecal> self(this);
    AdvanceFade(TerrainDecalElapsedMilliseconds(*message));
    return true;
}

void cVQMPropOccupantTerrainDecal::SetPosition(const float pos[3])
{
    // The centre lies in the ground plane, so its y holds the world's z: position (10, 5, 30)
    // gives x 10 and y 30. The overlay is not given the height.
    mCentre = {pos[0], pos[2]};
    cVQMPropOccupant::SetPosition(pos);
    if (!HasOverlay())
        return;
    cITRNOverlayManager::cDecalInfo info;
    mpOverlayManager->DecalInfo(mDecalHandle, &info);
    info.x = mCentre.x;
    info.z = mCentre.y;
    info.size = mSize;
    mpOverlayManager->UpdateDecalInfo(mDecalHandle, info);
}

void cVQMPropOccupantTerrainDecal::SetAllFlags(uint32 flags)
{
    const bool show = (flags & kFlagShown) != 0;
    // The test needs the old flag, so the base may store the new flags only afterwards. Hiding
    // disables the overlay but keeps its handle, and showing enables the same one again; a decal
    // without an overlay gets one here.
    if (show != IsFlagSet(kFlagShown))
    {
        if (mpOverlayManager)
            mpOverlayManager->SetOverlayEnabled(mDecalHandle, show);
        else if (show)
            AddOverlay();
    }
    cVQMPropOccupant::SetAllFlags(flags);
}

bool cVQMPropOccupantTerrainDecal::HasOverlay() const
{
    return mpOverlayManager && mDecalHandle != cITRNOverlayManager::kInvalidHandle;
}

void cVQMPropOccupantTerrainDecal::AddOverlay()
{
    cITRNTerrainView* view = WL::TerrainView();
    // The size test is written as a negation so that NaN is refused along with zero and negative
    // sizes.
    if (!view || mTextureKey.instance == 0 || !(mSize > 0.0f))
        return;
    // The sign is dropped because fading out has a negative rate. A full fade over 20 seconds has
    // rate 0.05 and goes to the static land; one over 10 seconds has 0.1, which is not below the
    // limit, and goes to the dynamic land. The choice is made here alone, so a fade set later does
    // not move the overlay.
    const auto type = std::fabs(mFadeRate) < kMostStaticFadeRate ? cITRNTerrainView::kStaticLand
                                                                 : cITRNTerrainView::kDynamicLand;
    cITRNOverlayManager* manager = view->GetOverlayManager(type);
    if (!manager)
        return;
    const uint32 handle = manager->AddDecal(mTextureKey, mCentre, mSize, 0.0f);
    if (handle == cITRNOverlayManager::kInvalidHandle)
        return;
    mpOverlayManager = manager;
    mDecalHandle = handle;
    mpOverlayManager->SetOverlayAlpha(mDecalHandle, mOpacity);
}

void cVQMPropOccupantTerrainDecal::RemoveOverlay()
{
    // May be called without an overlay, as Shutdown and ReadOwnFields do not check for one.
    if (HasOverlay())
        mpOverlayManager->RemoveOverlay(mDecalHandle);
    mpOverlayManager = nullptr;
    mDecalHandle = cITRNOverlayManager::kInvalidHandle;
}

void cVQMPropOccupantTerrainDecal::AdvanceFade(float elapsedMilliseconds)
{
    mFadeValue += kSecondsPerMillisecond * mFadeRate * elapsedMilliseconds;
    // A negative product means that the end is still ahead, in either direction. From 1 to 0 at
    // rate -0.5, a tick of 500 ms gives 0.75, and 0.75 * -0.5 is below 0, so the fade goes on.
    // Once the value reaches or passes 0 the product is no longer negative, and the overshot value
    // is not drawn.
    if ((mFadeValue - mFadeEnd) * mFadeRate < 0.0f)
    {
        mOpacity = mFadeValue;
        mpOverlayManager->SetOverlayAlpha(mDecalHandle, mOpacity);
    }
    else
        CompleteFade();
}

void cVQMPropOccupantTerrainDecal::CompleteFade()
{
    switch (mCompletionAction)
    {
    case kHold:
        mpOverlayManager->SetOverlayAlpha(mDecalHandle, mOpacity);
        break;
    case kDropOverlay:
        // With the overlay gone, DoMessage passes over the ticks that still arrive.
        RemoveOverlay();
        break;
    case kDeleteProp:
        if (IsInitialized())
        {
            // The prop leaves the occupant manager first; Shutdown then ends the ticking and gives
            // up the reference taken in SetOpacityFade.
            PlaceInOccupantManager(false);
            Shutdown();
        }
        break;
    default:
        break;
    }
}

void cVQMPropOccupantTerrainDecal::StartTicking()
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    // Without a tick manager mbTicking stays 0, so a later call can try again and StopTicking has
    // nothing to undo.
    if (!ticks || mbTicking)
        return;
    ticks->AddTickableObject(this, kTickPriority);
    mbTicking = 1;
}

void cVQMPropOccupantTerrainDecal::StopTicking()
{
    if (!mbTicking)
        return;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    mbTicking = 0;
}

void cVQMPropOccupantTerrainDecal::HoldItself()
{
    // However many fades are started, one reference is taken, to match the single Release in
    // Shutdown.
    if (mbHoldsItself)
        return;
    AddRef();
    mbHoldsItself = 1;
}

void cVQMPropOccupantTerrainDecal::WriteOwnFields(cIHBOStream& stream) const
{
    // ReadOwnFields takes the fields in this order and with these widths. A change here needs the
    // same change there and a new kRecordVersion.
    stream.SetUint32(mDecalHandle);
    stream.SetUint32(mTextureKey.type);
    stream.SetUint32(mTextureKey.group);
    stream.SetUint32(mTextureKey.instance);
    stream.SetFloat32(mSize);
    stream.SetFloat32(mCentre.x);
    stream.SetFloat32(mCentre.y);
    stream.SetFloat32(mOpacity);
    stream.SetFloat32(mFadeValue);
    stream.SetFloat32(mFadeEnd);
    stream.SetFloat32(mFadeRate);
    stream.SetSint8(mCompletionAction);
    stream.SetUint8(mbHoldsItself);
    stream.SetUint8(mbTicking);
}

void cVQMPropOccupantTerrainDecal::ReadOwnFields(cIHBIStream& stream)
{
    // The saved handle belonged to an overlay of the saving session.
    uint32 savedHandle = 0;
    // Read to move past it; the value is not used.
    stream.GetUint32(savedHandle);
    stream.GetUint32(mTextureKey.type);
    stream.GetUint32(mTextureKey.group);
    stream.GetUint32(mTextureKey.instance);
    stream.GetFloat32(mSize);
    stream.GetFloat32(mCentre.x);
    stream.GetFloat32(mCentre.y);
    stream.GetFloat32(mOpacity);
    stream.GetFloat32(mFadeValue);
    stream.GetFloat32(mFadeEnd);
    stream.GetFloat32(mFadeRate);
    stream.GetSint8(mCompletionAction);
    stream.GetUint8(mbHoldsItself);
    stream.GetUint8(mbTicking);
    RemoveOverlay();
    mbRestoreSelfHold = true;
}

// The cast chooses the base through which the object is returned, the same one QueryInterface
// gives for the class ID. No reference is added here.
cIHBUnknown* ZADID_CreatecVQMPropOccupantTerrainDecal()
{
    return static_cast<cIVQMPropOccupantTerrainDecal*>(new cVQMPropOccupantTerrainDecal());
}
