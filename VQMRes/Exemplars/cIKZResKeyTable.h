#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIKZProperty;
class cIKZResKeyEnumerator;

// An ordered list of resource keys, duplicates allowed, that exemplar data
// uses to name several resources at once.
class cIKZResKeyTable : public cIHBSerializable
{
public:
    static constexpr uint32 kIID = 0x273362A2;

    // Leaves key unchanged for an index past the end.
    virtual void GetEntry(uint32 index, cHBPersistResourceKey& key) const = 0;
    // Grows the table with all-zero keys when index is past the end.
    virtual void SetEntry(uint32 index, const cHBPersistResourceKey& key) = 0;
    // Appends the keys stored in a property as 32-bit triples of group, type
    // and instance; a trailing incomplete triple is ignored.
    virtual void AddEntries(const cIKZProperty* property) = 0;
    virtual void AddEntry(const cHBPersistResourceKey& key) = 0;
    virtual void RemoveEntry(uint32 index) = 0;
    // The first entry equal to key.
    virtual void RemoveEntry(const cHBPersistResourceKey& key) = 0;
    virtual void EnumEntries(void (*fn)(const cHBPersistResourceKey& key, void* data), void* data) = 0;
    // Over a copy of the current entries, so later changes do not reach it.
    virtual bool CreateEnumerator(cIKZResKeyEnumerator** out) = 0;
    virtual uint32 Size() const = 0;
    virtual void Resize(uint32 size) = 0;
    virtual void Clear() = 0;
    virtual bool IsExplicit() const = 0;
};
