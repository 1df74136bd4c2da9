/*
 * Keeps plain pointers to the positional sounds, which enter and leave in their constructor and
 * destructor.
 */
#include "Platform/Sound/cHBSnd3DList.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "Platform/Sound/cHBSnd3D.h"

#include <algorithm>

cHBSnd3DList& cHBSnd3DList::Instance()
{
    static auto* sList = new cHBSnd3DList;
    return *sList;
}

void cHBSnd3DList::Add(cHBSnd3D* sound)
{
    cJXAutoLock lock(mLock);
    mSounds.push_back(sound);
}

void cHBSnd3DList::Remove(cHBSnd3D* sound)
{
    cJXAutoLock lock(mLock);
    std::erase(mSounds, sound);
}

void cHBSnd3DList::UpdateLoaded()
{
    // Held for the whole walk so no listed sound can finish its destructor meanwhile; unloaded
    // sounds keep their earlier levels.
    cJXAutoLock lock(mLock);
    for (cHBSnd3D* sound : mSounds)
        if (sound->IsLoaded())
            sound->Update3DSound();
}
