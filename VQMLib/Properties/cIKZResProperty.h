#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistResource;
class cIHBVariant;

// A property whose value is the resource named by its key, loaded on the
// first read of the value.
class cIKZResProperty : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE52184AB;

    virtual uint32 GetPropertyID() const = 0;
    virtual void SetPropertyID(uint32 id) = 0;
    virtual cIHBVariant* GetPropertyValue() = 0;
    virtual cHBPersistResourceKey GetPropertyKey() const = 0;
    // False for null; otherwise holds the resource and takes its key.
    virtual bool SetPropertyValue(cIHBPersistResource* resource) = 0;
    // Keeps a resource already loaded.
    virtual bool SetPropertyKey(const cHBPersistResourceKey& key) = 0;
};
