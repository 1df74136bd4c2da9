#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

// The counted shape of a class that answers one interface and the base one:
// the release that finds fewer than two references destroys the object.
template <class tInterface>
class cJXCountedInterface
    : public cJXCountedObject<cJXCountedInterface<tInterface>, eJXLastRelease::kDelete, tInterface>
{
protected:
    ~cJXCountedInterface() override = default;
};
