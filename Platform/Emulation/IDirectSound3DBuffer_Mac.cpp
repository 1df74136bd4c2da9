/*
 * Holds the 3D parameters of one sound buffer and turns them into pan and distance gains. Setters
 * store a value and mark its group as changed; with DS3D_IMMEDIATE they also ask the device's
 * listener to commit this buffer, while deferred changes stay marked. MacApplyPosition then takes
 * the listener's matrix, computes the gains and passes them to the sound buffer. Without a sound
 * buffer or device, changes are stored but not committed.
 */
#include "Platform/Emulation/IDirectSound3DBuffer_Mac.h"
#include "Platform/Emulation/DSCopyOut.h"

#include "Platform/Emulation/IDirectSound3DListener_Mac.h"
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound_Mac.h"

namespace
{
constexpr DWORD kBufferRecordSize = sizeof(DS3DBUFFER);
// So large that in practice the gain keeps falling with distance until a caller sets a nearer
// limit.
constexpr float kDefaultMaxDistance = 1.0e9f;
} // namespace

// dwSize is filled in here because GetAllParameters copies the record out as it stands.
IDirectSound3DBuffer_Mac::IDirectSound3DBuffer_Mac()
{
    mParameters.dwSize = kBufferRecordSize;
    mParameters.flMinDistance = 1.0f;
    mParameters.flMaxDistance = kDefaultMaxDistance;
}

// The sound buffer is told to forget this object, so it isn't left with a dangling pointer.
IDirectSound3DBuffer_Mac::~IDirectSound3DBuffer_Mac()
{
    if (mBuffer != nullptr)
        mBuffer->MacForget3DBuffer(this);
}

// No further interface is offered, whichever id is asked for, and a given output pointer is set to
// null.
HRESULT IDirectSound3DBuffer_Mac::QueryInterface(REFIID, void** object)
{
    return DSNoInterface(object);
}

ULONG IDirectSound3DBuffer_Mac::AddRef()
{
    return static_cast<ULONG>(++mRefCount);
}

// Returns the literal 0 after the delete, because mRefCount no longer exists by then.
ULONG IDirectSound3DBuffer_Mac::Release()
{
    if (--mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(mRefCount);
}

HRESULT IDirectSound3DBuffer_Mac::GetAllParameters(DS3DBUFFER* parameters)
{
    // dwSize is read from the caller's record, so it must be set before the call; on a mismatch
    // nothing is written.
    if (parameters == nullptr || parameters->dwSize != kBufferRecordSize)
        return DSERR_INVALIDPARAM;
    *parameters = mParameters;
    return DS_OK;
}

HRESULT IDirectSound3DBuffer_Mac::GetConeAngles(DWORD* inside, DWORD* outside)
{
    // Both pointers are checked before either is written, so a failed call leaves no half result.
    if (inside == nullptr || outside == nullptr)
        return DSERR_INVALIDPARAM;
    *inside = mParameters.dwInsideConeAngle;
    *outside = mParameters.dwOutsideConeAngle;
    return DS_OK;
}

HRESULT IDirectSound3DBuffer_Mac::GetConeOrientation(D3DVECTOR* orientation)
{
    return DSCopyOut(orientation, mParameters.vConeOrientation);
}

HRESULT IDirectSound3DBuffer_Mac::GetConeOutsideVolume(LONG* volume)
{
    return DSCopyOut(volume, mParameters.lConeOutsideVolume);
}

HRESULT IDirectSound3DBuffer_Mac::GetMaxDistance(D3DVALUE* distance)
{
    return DSCopyOut(distance, mParameters.flMaxDistance);
}

HRESULT IDirectSound3DBuffer_Mac::GetMinDistance(D3DVALUE* distance)
{
    return DSCopyOut(distance, mParameters.flMinDistance);
}

HRESULT IDirectSound3DBuffer_Mac::GetMode(DWORD* mode)
{
    return DSCopyOut(mode, mParameters.dwMode);
}

HRESULT IDirectSound3DBuffer_Mac::GetPosition(D3DVECTOR* position)
{
    return DSCopyOut(position, mParameters.vPosition);
}

HRESULT IDirectSound3DBuffer_Mac::GetVelocity(D3DVECTOR* velocity)
{
    return DSCopyOut(velocity, mParameters.vVelocity);
}

// Common path of the single-value setters. An apply value other than immediate or deferred is
// rejected before store runs, leaving parameters and flags as they were.
template <typename Store> HRESULT IDirectSound3DBuffer_Mac::Set(DWORD apply, eChange change, Store store)
{
    if (apply > DS3D_DEFERRED)
        return DSERR_INVALIDPARAM;
    store();
    // Marked before the update, since MacApplyPosition does nothing for an unmarked position.
    mChanged[change] = true;
    if (apply == DS3D_IMMEDIATE)
        MacUpdateListener();
    return DS_OK;
}

// Checks everything first, so a rejected call changes nothing.
HRESULT IDirectSound3DBuffer_Mac::SetAllParameters(const DS3DBUFFER* parameters, DWORD apply)
{
    if (parameters == nullptr || parameters->dwSize != kBufferRecordSize || apply > DS3D_DEFERRED)
        return DSERR_INVALIDPARAM;
    // The copy brings the caller's dwSize along, which the check has just shown to be the right
    // one.
    mParameters = *parameters;
    // Every group is marked without comparing old and new values.
    mChanged.fill(true);
    if (apply == DS3D_IMMEDIATE)
        MacUpdateListener();
    return DS_OK;
}

HRESULT IDirectSound3DBuffer_Mac::SetConeAngles(DWORD inside, DWORD outside, DWORD apply)
{
    // Capturing by reference is fine here, because Set runs the lambda before it returns.
    return Set(apply, kConeAnglesChanged,
               [&]
               {
                   mParameters.dwInsideConeAngle = inside;
                   mParameters.dwOutsideConeAngle = outside;
               });
}

HRESULT IDirectSound3DBuffer_Mac::SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply)
{
    return Set(apply, kConeOrientationChanged, [&] { mParameters.vConeOrientation = D3DVECTOR{x, y, z}; });
}

HRESULT IDirectSound3DBuffer_Mac::SetConeOutsideVolume(LONG volume, DWORD apply)
{
    return Set(apply, kConeOutsideVolumeChanged, [&] { mParameters.lConeOutsideVolume = volume; });
}

HRESULT IDirectSound3DBuffer_Mac::SetMaxDistance(D3DVALUE distance, DWORD apply)
{
    // Marked as a position change, because the distance gain is computed together with the pan in
    // MacApplyPosition.
    return Set(apply, kPositionChanged, [&] { mParameters.flMaxDistance = distance; });
}

HRESULT IDirectSound3DBuffer_Mac::SetMinDistance(D3DVALUE distance, DWORD apply)
{
    // Shares the position flag for the same reason as the maximum distance.
    return Set(apply, kPositionChanged, [&] { mParameters.flMinDistance = distance; });
}

HRESULT IDirectSound3DBuffer_Mac::SetMode(DWORD mode, DWORD apply)
{
    return Set(apply, kModeChanged, [&] { mParameters.dwMode = mode; });
}

HRESULT IDirectSound3DBuffer_Mac::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply)
{
    // Replaces all three coordinates at once; a single one can't be set alone.
    return Set(apply, kPositionChanged, [&] { mParameters.vPosition = D3DVECTOR{x, y, z}; });
}

HRESULT IDirectSound3DBuffer_Mac::SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply)
{
    return Set(apply, kVelocityChanged, [&] { mParameters.vVelocity = D3DVECTOR{x, y, z}; });
}

// Asks the listener to commit this buffer alone, not the deferred changes of others.
void IDirectSound3DBuffer_Mac::MacUpdateListener()
{
    // Unattached, there is no listener to reach; the values and their flags remain for a later
    // commit.
    if (mBuffer == nullptr || mBuffer->MacGetDirectSound() == nullptr)
        return;
    mBuffer->MacGetDirectSound()->MacGet3DListener()->MacCommitDeferredBufferSettings(this);
}

// Looks at the position flag alone; the marks for cone, velocity and mode are left untouched.
void IDirectSound3DBuffer_Mac::MacApplyPosition(const IDirectSound3DListener_Mac& listener)
{
    if (!mChanged[kPositionChanged])
        return;
    // Kept in a member, so the latest gains stay available after they are passed on.
    mGains = DS3DPositionGains(mParameters, listener.MacGetMatrix());
    if (mBuffer != nullptr)
        mBuffer->MacSetPanVolumeMultipliers(mGains.left, mGains.right, mGains.distance);
    // Cleared last, so repeated commits skip the work until a position or distance is set again.
    mChanged[kPositionChanged] = false;
}
