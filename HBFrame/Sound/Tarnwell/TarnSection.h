#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"

// The one lock of every score player.
extern cJXCriticalSection g_TarnSection;

// Holds the sound system's lock, then the score players' one, so that a
// caller's thread takes them in the order the update thread does.
class cTarnLock
{
public:
    cTarnLock();
    ~cTarnLock();
    cTarnLock(const cTarnLock&) = delete;
    cTarnLock& operator=(const cTarnLock&) = delete;

private:
    cIHBCriticalSection* mSystemLock;
};
