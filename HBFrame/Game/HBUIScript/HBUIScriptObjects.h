#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <utility>

// Object helpers shared by the layout classes.
namespace HBUIScript
{
// A new object of the class through the class registry, with one reference.
inline bool CreateObject(uint32 classID, uint32 iid, void** out)
{
    cIHBCOM* registry = ZADID();
    return registry && registry->GetClassObject(classID, iid, out);
}

template <class T> void ReleaseHeld(T*& held)
{
    if (T* old = std::exchange(held, nullptr))
        old->Release();
}

// The reference to the new value is taken before the old one goes.
template <class T> void ReplaceHeld(T*& held, T* value)
{
    if (value)
        value->AddRef();
    ReleaseHeld(held);
    held = value;
}
} // namespace HBUIScript
