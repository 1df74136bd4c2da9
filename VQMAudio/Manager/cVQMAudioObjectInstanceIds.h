#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <unordered_map>

// Gives each live object its own sound instance ID, drawn from the
// program's instance IDs, for as long as the object is known. An address's
// low 32 bits would not do: two live objects can share them.
class cVQMAudioObjectInstanceIds
{
public:
    // The object's ID, a new one at its first call; 0 for no object.
    uint32 Get(const void* object);
    // The object's ID, 0 when it has none; the object is forgotten.
    uint32 Forget(const void* object);
    bool Knows(const void* object) const { return mIds.count(object) != 0; }

private:
    std::unordered_map<const void*, uint32> mIds;
};
