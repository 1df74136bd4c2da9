/*
 * Gives access to the key of a resource in memory, either whole or by its type, group and
 * instance.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

// An in-memory object built from one keyed record.
class cIHBPersistResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x456B8F1D;

    virtual cHBPersistResourceKey GetKey() const = 0;
    virtual bool SetKey(const cHBPersistResourceKey& key) = 0;
    // cJXStringResourceFactory tests this before it asks a resource for its string interface.
    virtual uint32 GetType() const = 0;
    virtual uint32 GetGroup() const = 0;
    virtual uint32 GetInstance() const = 0;
    virtual bool SetType(uint32 type) = 0;
    virtual bool SetGroup(uint32 group) = 0;
    virtual bool SetInstance(uint32 instance) = 0;
    virtual uint32 GetRefCount() const = 0;
};
