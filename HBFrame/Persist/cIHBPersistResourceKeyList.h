#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

// An unsorted sequence of keys, duplicates allowed, in insertion order.
class cIHBPersistResourceKeyList : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x656B8F12;

    virtual bool Insert(const cHBPersistResourceKey& key) = 0;
    virtual bool Insert(const cIHBPersistResourceKeyList& other) = 0;
    // Removes the first equal key only; true whether or not one was there.
    virtual bool Erase(const cHBPersistResourceKey& key) = 0;
    virtual bool EraseAll() = 0;
    virtual void EnumKeys(void (*fn)(const cHBPersistResourceKey& key, void* data), void* data) const = 0;
    virtual bool IsPresent(const cHBPersistResourceKey& key) = 0;
    virtual uint32 Size() const = 0;
    // index must be below Size().
    virtual const cHBPersistResourceKey& GetKey(uint32 index) const = 0;
};
