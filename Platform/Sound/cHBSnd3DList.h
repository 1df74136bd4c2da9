#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"

#include <vector>

class cHBSnd3D;

// Every positional sound of the process, so that a listener's move re-pans
// them. Its lock comes before any sound's lock.
class cHBSnd3DList
{
public:
    // Never destroyed: sounds may outlive static destruction.
    static cHBSnd3DList& Instance();

    void Add(cHBSnd3D* sound);
    void Remove(cHBSnd3D* sound);
    // Re-pans each loaded sound.
    void UpdateLoaded();

private:
    cJXCriticalSection mLock;
    std::vector<cHBSnd3D*> mSounds;
};
