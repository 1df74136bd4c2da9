/*
 * Reads a resource key from a property by copying the raw bytes of its value, whatever the element
 * type, once the value is known to be long enough.
 */
#include "VQMLib/cKZPropertyHelp.h"

#include "HBFrame/Jaxell/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/cIKZProperty.h"
#include "VQMLib/cIKZPropertyHolder.h"

#include <cstring>

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 propertyID,
                                       cHBPersistResourceKey& key)
{
    cIKZProperty* property = holder->GetProperty(propertyID);
    // The non-const read, so that a resource property loads its resource.
    const cIHBVariant* value = property ? property->GetPropertyValue() : nullptr;
    if (!value)
        return false;
    uint32 words[3];
    // Multiplied in 64 bits so that a large count cannot wrap. Two 4-byte elements make 8 bytes,
    // short of the 12 needed, and are refused.
    const uint64 storedBytes = uint64(cJXVariant::ElementSize(value->GetType())) * value->GetCount();
    const void* storage = value->RefVoid();
    if (!storage || storedBytes < sizeof(words))
        return false;
    std::memcpy(words, storage, sizeof(words));
    key = {words[0], words[1], words[2]};
    return true;
}
