/*
 * Locks the sound system's section, where there is one, before g_TarnSection, and unlocks in
 * reverse through the pointer kept at construction.
 */
#include "HBFrame/Sound/Tarnwell/TarnSection.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/cIHBSndSys.h"

cJXCriticalSection g_TarnSection;

cTarnLock::cTarnLock() : mSystemLock(JX::SS() ? JX::SS()->GetCriticalSection() : nullptr)
{
    if (mSystemLock)
        mSystemLock->Lock();
    g_TarnSection.Lock();
}

cTarnLock::~cTarnLock()
{
    g_TarnSection.Unlock();
    if (mSystemLock)
        mSystemLock->Unlock();
}
