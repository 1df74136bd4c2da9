#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBUnknownList;
class cIHBVariant;
class cIKZProperty;

// A set of properties with unique IDs. The notify flags let exemplars and
// cohorts announce their changes; plain holders ignore them.
class cIKZPropertyHolder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x25216283;

    virtual bool HasProperty(uint32 id) const = 0;
    // A new list of every property, highest ID first; false for a null out.
    virtual bool GetPropertyList(cIHBUnknownList** out) const = 0;
    // Null when absent; no reference added.
    virtual cIKZProperty* GetProperty(uint32 id) const = 0;
    virtual bool GetProperty(uint32 id, uint32& value) const = 0;
    virtual bool GetProperty(uint32 id, cIHBString& text) const = 0;
    // Queries the object the property holds.
    virtual bool GetProperty(uint32 id, uint32 iid, void** out) const = 0;
    // Copies at most length raw bytes and sets length to the number copied.
    virtual bool GetProperty(uint32 id, void* buffer, uint32& length) const = 0;
    // Adds the property, or puts it in place of the one with its ID.
    virtual void AddProperty(cIKZProperty* property, bool notify) = 0;
    virtual void AddProperty(uint32 id, const cIHBVariant* value, bool notify) = 0;
    // The typed additions change a present property's value in place.
    virtual void AddProperty(uint32 id, uint32 value, bool notify) = 0;
    virtual void AddProperty(uint32 id, const cIHBString& text, bool notify) = 0;
    virtual void AddProperty(uint32 id, cIHBUnknown* object, bool notify) = 0;
    virtual void AddProperty(uint32 id, void* data, uint32 length, bool notify) = 0;
    // Adds a new property holding a copy of the given one's value.
    virtual void CopyAddProperty(cIKZProperty* property, bool notify) = 0;
    virtual bool RemoveProperty(uint32 id, bool notify) = 0;
    virtual void RemoveAllProperties(bool notify) = 0;
    virtual void EnumProperties(void (*visit)(cIKZProperty*, void*), void* data) const = 0;
    virtual void EnumProperties(bool (*select)(cIKZProperty*, void*), void (*visit)(cIKZProperty*, void*),
                                void* data) const = 0;
    virtual void CompactProperties() = 0;
};
