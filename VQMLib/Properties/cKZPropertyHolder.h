#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// Properties in a vector sorted by unsigned ID, found by binary search:
// holders are filled once and then read far more often than changed.
class cKZPropertyHolder
    : public cJXCountedObject<cKZPropertyHolder, eJXLastRelease::kDelete, cIKZPropertyHolder>
{
public:
    struct PropertyData
    {
        uint32 mID;
        cJXAutoRefCount<cIKZProperty> mpProperty;
    };
    using tPropertyMap = std::vector<PropertyData>;

    cKZPropertyHolder() = default;
    // Shares the other holder's property objects; the copy has no reference.
    cKZPropertyHolder(const cKZPropertyHolder& other)
        : cJXCountedObject(other), mProperties(other.mProperties)
    {
    }
    cKZPropertyHolder& operator=(const cKZPropertyHolder&) = delete;

    bool HasProperty(uint32 id) const override;
    bool GetPropertyList(cIHBUnknownList** out) const override;
    cIKZProperty* GetProperty(uint32 id) const override;
    bool GetProperty(uint32 id, uint32& value) const override;
    bool GetProperty(uint32 id, cIHBString& text) const override;
    bool GetProperty(uint32 id, uint32 iid, void** out) const override;
    bool GetProperty(uint32 id, void* buffer, uint32& length) const override;
    void AddProperty(cIKZProperty* property, bool notify) override;
    void AddProperty(uint32 id, const cIHBVariant* value, bool notify) override;
    void AddProperty(uint32 id, uint32 value, bool notify) override;
    void AddProperty(uint32 id, const cIHBString& text, bool notify) override;
    void AddProperty(uint32 id, cIHBUnknown* object, bool notify) override;
    void AddProperty(uint32 id, void* data, uint32 length, bool notify) override;
    void CopyAddProperty(cIKZProperty* property, bool notify) override;
    bool RemoveProperty(uint32 id, bool notify) override;
    void RemoveAllProperties(bool notify) override;
    void EnumProperties(void (*visit)(cIKZProperty*, void*), void* data) const override;
    void EnumProperties(bool (*select)(cIKZProperty*, void*), void (*visit)(cIKZProperty*, void*),
                        void* data) const override;
    void CompactProperties() override;

    ~cKZPropertyHolder() override = default;
    // Version 2, the count, then each entry's ID and property.
    virtual bool Write(cIHBOStream& stream) const;
    // Another version answers false and changes nothing.
    virtual bool Read(cIHBIStream& stream);

    // The sorted-map operations, shared with the flattened maps of exemplars.
    static tPropertyMap::const_iterator LowerBound(const tPropertyMap& map, uint32 id);
    static cIKZProperty* Find(const tPropertyMap& map, uint32 id);
    // Inserts the property at its ID, or puts it into the entry of that ID.
    static void Put(tPropertyMap& map, uint32 id, cIKZProperty* property);
    // False when the map has no entry of the ID.
    static bool Erase(tPropertyMap& map, uint32 id);
    // A new list holding every property, highest ID first.
    static bool MakeListDescending(const tPropertyMap& map, cIHBUnknownList** out);

protected:
    // A selector for EnumProperties that takes every property.
    static bool SelectEveryProperty(cIKZProperty*, void*);

    tPropertyMap mProperties;

private:
    template <class tSetValue> void AddTyped(uint32 id, tSetValue setValue);
};
