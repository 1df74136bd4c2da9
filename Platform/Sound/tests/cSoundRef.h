#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// Holds a new counted sound for a test: made with its arguments, released at
// the end of the scope.
template <class tSound> class cSoundRef
{
public:
    template <class... tArgs> explicit cSoundRef(tArgs&&... args) : mSound(new tSound(args...)) {}

    tSound* operator->() const { return mSound; }
    tSound* Get() const { return mSound; }

private:
    cJXAutoRefCount<tSound> mSound;
};
