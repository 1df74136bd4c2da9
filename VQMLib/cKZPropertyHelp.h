#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIKZPropertyHolder;
struct cHBPersistResourceKey;

// Typed reads of property values. The holder must not be null; a missing
// property answers false and leaves the output unchanged.
class cKZPropertyHelp
{
public:
    // The first three 32-bit words of the stored elements, as type, group
    // and instance. A value holding fewer bytes than that is not read: false.
    static bool GetPropertyValue(const cIKZPropertyHolder* holder, uint32 propertyID,
                                 cHBPersistResourceKey& key);
};
