/*
 * Stores the listener's parameters and turns position and heading into a matrix for the 3D
 * buffers. Setters go through two helpers: one for factors and velocity, which only keeps a
 * changed mark, and one for position and orientation, which can rebuild the matrix. A rebuild
 * marks the 3D companions in the device's static buffer table as moved, and a commit then has the
 * marked ones apply their position against this listener. The rebuild therefore has to come before
 * the pass over the buffers.
 */
#include "Platform/Emulation/IDirectSound3DListener_Mac.h"
#include "Platform/Emulation/DSCopyOut.h"

#include "HBFrame/Graphic/KorGLHelp/RotateRadMatrix44.h"
#include "Platform/Emulation/DS3DMath.h"
#include "Platform/Emulation/IDirectSound3DBuffer_Mac.h"
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound_Mac.h"

namespace
{
// Callers must put this size into dwSize, or the whole-record calls reject the record.
constexpr DWORD kListenerRecordSize = sizeof(DS3DLISTENER);
constexpr double kHeadingOffset = 1.570796327;
} // namespace

IDirectSound3DListener_Mac::IDirectSound3DListener_Mac()
{
    // Set here so that a record read through GetAllParameters carries a valid dwSize and can be
    // passed straight back to SetAllParameters.
    mParameters.dwSize = kListenerRecordSize;
    mParameters.flDistanceFactor = 1.0f;
}

IDirectSound3DListener_Mac::~IDirectSound3DListener_Mac()
{
    // The device holds a plain pointer to the listener, which would dangle if it were not told.
    if (mDevice != nullptr)
        mDevice->MacForgetListener(this);
}

HRESULT IDirectSound3DListener_Mac::QueryInterface(REFIID, void** object)
{
    // The requested iid is not looked at, so the answer is the same for each interface.
    return DSNoInterface(object);
}

ULONG IDirectSound3DListener_Mac::AddRef()
{
    return static_cast<ULONG>(++mRefCount);
}

ULONG IDirectSound3DListener_Mac::Release()
{
    if (--mRefCount == 0)
    {
        delete this;
        // A literal 0, because mRefCount went away with the object.
        return 0;
    }
    return static_cast<ULONG>(mRefCount);
}

HRESULT IDirectSound3DListener_Mac::GetAllParameters(DS3DLISTENER* parameters)
{
    if (parameters == nullptr || parameters->dwSize != kListenerRecordSize)
        return DSERR_INVALIDPARAM;
    *parameters = mParameters;
    return DS_OK;
}

HRESULT IDirectSound3DListener_Mac::GetDistanceFactor(D3DVALUE* factor)
{
    return DSCopyOut(factor, mParameters.flDistanceFactor);
}

HRESULT IDirectSound3DListener_Mac::GetDopplerFactor(D3DVALUE* factor)
{
    return DSCopyOut(factor, mParameters.flDopplerFactor);
}

HRESULT IDirectSound3DListener_Mac::GetOrientation(D3DVECTOR* front, D3DVECTOR* top)
{
    // Both pointers are checked before either is written, so a failed call leaves the caller's
    // vectors untouched.
    if (front == nullptr || top == nullptr)
        return DSERR_INVALIDPARAM;
    *front = mParameters.vOrientFront;
    *top = mParameters.vOrientTop;
    return DS_OK;
}

HRESULT IDirectSound3DListener_Mac::GetPosition(D3DVECTOR* position)
{
    return DSCopyOut(position, mParameters.vPosition);
}

HRESULT IDirectSound3DListener_Mac::GetRolloffFactor(D3DVALUE* factor)
{
    return DSCopyOut(factor, mParameters.flRolloffFactor);
}

HRESULT IDirectSound3DListener_Mac::GetVelocity(D3DVECTOR* velocity)
{
    return DSCopyOut(velocity, mParameters.vVelocity);
}

// A factor or velocity stays marked only while deferred.
template <typename Store>
HRESULT IDirectSound3DListener_Mac::SetFactor(DWORD apply, eChange change, Store store)
{
    // The two valid modes are 0 and 1, so this one comparison rejects the rest before store() can
    // change a parameter.
    if (apply > DS3D_DEFERRED)
        return DSERR_INVALIDPARAM;
    store();
    // An immediate set also clears a mark left by an earlier deferred set of the same value.
    mChanged[change] = apply == DS3D_DEFERRED;
    return DS_OK;
}

// Shared path for position and orientation, which both feed the matrix. An immediate call rebuilds
// it at once and so marks the buffers as moved, but does not run MacProcess3DBuffers; a commit
// does that. A deferred call leaves the old matrix in use.
template <typename Store> HRESULT IDirectSound3DListener_Mac::SetPlacement(DWORD apply, Store store)
{
    if (apply > DS3D_DEFERRED)
        return DSERR_INVALIDPARAM;
    store();
    mChanged[kMatrixChanged] = true;
    if (apply == DS3D_IMMEDIATE)
        MacCreateListenerMatrix();
    return DS_OK;
}

HRESULT IDirectSound3DListener_Mac::SetAllParameters(const DS3DLISTENER* parameters, DWORD apply)
{
    if (parameters == nullptr || parameters->dwSize != kListenerRecordSize || apply > DS3D_DEFERRED)
        return DSERR_INVALIDPARAM;
    mParameters = *parameters;
    // Marking everything makes the commit below rebuild the matrix; with a deferred apply the
    // marks wait for a later commit.
    mChanged.fill(true);
    if (apply == DS3D_IMMEDIATE)
        CommitDeferredSettings();
    return DS_OK;
}

HRESULT IDirectSound3DListener_Mac::SetDistanceFactor(D3DVALUE factor, DWORD apply)
{
    return SetFactor(apply, kDistanceFactorChanged, [&] { mParameters.flDistanceFactor = factor; });
}

HRESULT IDirectSound3DListener_Mac::SetDopplerFactor(D3DVALUE factor, DWORD apply)
{
    return SetFactor(apply, kDopplerFactorChanged, [&] { mParameters.flDopplerFactor = factor; });
}

HRESULT IDirectSound3DListener_Mac::SetRolloffFactor(D3DVALUE factor, DWORD apply)
{
    return SetFactor(apply, kRolloffFactorChanged, [&] { mParameters.flRolloffFactor = factor; });
}

HRESULT IDirectSound3DListener_Mac::SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply)
{
    return SetFactor(apply, kVelocityChanged, [&] { mParameters.vVelocity = D3DVECTOR{x, y, z}; });
}

HRESULT IDirectSound3DListener_Mac::SetOrientation(D3DVALUE frontX, D3DVALUE frontY, D3DVALUE frontZ,
                                                   D3DVALUE topX, D3DVALUE topY, D3DVALUE topZ, DWORD apply)
{
    return SetPlacement(apply,
                        [&]
                        {
                            mParameters.vOrientFront = D3DVECTOR{frontX, frontY, frontZ};
                            mParameters.vOrientTop = D3DVECTOR{topX, topY, topZ};
                        });
}

HRESULT IDirectSound3DListener_Mac::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply)
{
    return SetPlacement(apply, [&] { mParameters.vPosition = D3DVECTOR{x, y, z}; });
}

HRESULT IDirectSound3DListener_Mac::CommitDeferredSettings()
{
    MacCommitDeferredBufferSettings(nullptr);
    return DS_OK;
}

// The companion argument is ignored: the commit covers every buffer in the table, whichever one
// asked for it.
void IDirectSound3DListener_Mac::MacCommitDeferredBufferSettings(IDirectSound3DBuffer_Mac*)
{
    // Must precede MacProcess3DBuffers, because the rebuild sets the very marks that pass looks
    // for.
    if (mChanged[kMatrixChanged])
        MacCreateListenerMatrix();
    // Nothing is recomputed for these four; committing them only drops the mark.
    mChanged[kVelocityChanged] = false;
    mChanged[kDistanceFactorChanged] = false;
    mChanged[kDopplerFactorChanged] = false;
    mChanged[kRolloffFactorChanged] = false;
    MacProcess3DBuffers();
}

void IDirectSound3DListener_Mac::MacProcess3DBuffers()
{
    // The table is static and may have empty slots, and a buffer has a companion only once one was
    // asked for, so both pointers are checked.
    for (int index = 0; index < IDirectSound_Mac::MacGetSoundBufferMaxCount(); ++index)
    {
        IDirectSoundBuffer_Mac* buffer = IDirectSound_Mac::MacGetSoundBuffer(index);
        IDirectSound3DBuffer_Mac* companion = buffer != nullptr ? buffer->MacGet3DBuffer() : nullptr;
        if (companion != nullptr && companion->MacIsChanged(IDirectSound3DBuffer_Mac::kPositionChanged))
            companion->MacApplyPosition(*this);
    }
}

// Builds the matrix from a turn about the y axis and the negated listener position. Only the front
// vector's direction in the XZ plane counts: its y part and the top vector do not enter, so pitch
// and roll have no effect.
void IDirectSound3DListener_Mac::MacCreateListenerMatrix()
{
    const float heading = static_cast<float>(GetXZAngle(mParameters.vOrientFront) - kHeadingOffset);
    mMatrix = RotateRadMatrix44('y', heading);
    // Row 3 is the translation. A listener at (3, 1, 5) gives -3, -1, -5, which moves the listener
    // to the origin.
    mMatrix.m[3][0] = -mParameters.vPosition.x;
    mMatrix.m[3][1] = -mParameters.vPosition.y;
    mMatrix.m[3][2] = -mParameters.vPosition.z;
    // A buffer's gains depend on where the listener is, so a new matrix outdates them even for
    // buffers that did not move themselves.
    for (int index = 0; index < IDirectSound_Mac::MacGetSoundBufferMaxCount(); ++index)
    {
        IDirectSoundBuffer_Mac* buffer = IDirectSound_Mac::MacGetSoundBuffer(index);
        if (buffer != nullptr && buffer->MacGet3DBuffer() != nullptr)
            buffer->MacGet3DBuffer()->MacMarkChanged(IDirectSound3DBuffer_Mac::kPositionChanged);
    }
    mChanged[kMatrixChanged] = false;
}
