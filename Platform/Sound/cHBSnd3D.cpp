/*
 * Adds position to a sound: each change of place or distance recomputes the left and right levels
 * against the current listener, and the PCM player turns them into pan. The constructor enters the
 * sound in the process-wide list, through which a listener's move reaches it.
 */
#include "Platform/Sound/cHBSnd3D.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "Platform/Sound/SndAxes.h"
#include "Platform/Sound/SndPositionalLevels.h"
#include "Platform/Sound/cHBSnd3DList.h"
#include "Platform/Sound/cHBSnd3DListener.h"

cHBSnd3D::cHBSnd3D(cIHBSndSys* soundSystem) : cHBSnd(soundSystem)
{
    // Makes the player pan from its two levels, so a balance set through SetPan is stored but not
    // heard.
    PCMPlayer().SetIs3D(true);
    cHBSnd3DList::Instance().Add(this);
}

cHBSnd3D::cHBSnd3D() : cHBSnd3D(JX::SS()) {}

cHBSnd3D::~cHBSnd3D()
{
    // Waits while UpdateLoaded walks the list, so the members and the base it uses are not
    // destroyed under it.
    cHBSnd3DList::Instance().Remove(this);
}

bool cHBSnd3D::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBSnd3D::kIID)
        return cHBSnd::QueryInterface(iid, out);
    *out = static_cast<cIHBSnd3D*>(this);
    AddRef();
    return true;
}

bool cHBSnd3D::SetPosition(float x, float y, float z)
{
    cJXAutoLock lock(GetLock());
    mPosition = SndAxes::FromCaller(x, y, z);
    return Reposition();
}

bool cHBSnd3D::SetMinimumDistance(float distance)
{
    cJXAutoLock lock(GetLock());
    mMinimumDistance = distance;
    return Reposition();
}

bool cHBSnd3D::SetMaximumDistance(float distance)
{
    cJXAutoLock lock(GetLock());
    mMaximumDistance = distance;
    return Reposition();
}

bool cHBSnd3D::SetHeadRelative(bool relative)
{
    cJXAutoLock lock(GetLock());
    mHeadRelative = relative;
    // Unlike the other setters this does not re-pan; the new mode is heard at the next
    // Update3DSound, from a later setter or a listener commit.
    mNeedsUpdate = true;
    return true;
}

bool cHBSnd3D::Reposition()
{
    mNeedsUpdate = true;
    Update3DSound();
    return true;
}

cQ3DVector3 cHBSnd3D::GetInternalPosition()
{
    cJXAutoLock lock(GetLock());
    return mPosition;
}

void cHBSnd3D::Update3DSound()
{
    // Held for the whole call, so the listener stays alive even if another thread replaces the
    // current one.
    cJXAutoRefCount<cHBSnd3DListener> listener = cHBSnd3DListener::Current();
    if (!listener)
        return;
    const int32 master = MasterVolume();
    const cHBSnd3DListener::tPlacement placement = listener->Placement();
    cJXAutoLock lock(GetLock());
    mNeedsUpdate = false;
    const cQ3DVector3 relative =
        mHeadRelative ? placement.position + mPosition : mPosition - placement.position;
    const SndPositionalLevels::tLevels levels = SndPositionalLevels::Compute(
        {relative, mMinimumDistance, mMaximumDistance, placement.front, placement.top, master});
    // File sounds have no level control, so for them the result is dropped.
    if (HasDataSource())
        PCMPlayer().SetVolumes(levels.left, levels.right);
}

cIHBUnknown* HBSnd3DCreate()
{
    return static_cast<cIHBSnd3D*>(new cHBSnd3D);
}
