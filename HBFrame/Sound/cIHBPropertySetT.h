#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBAny;

// A map from 32-bit keys to typed values, walked in ascending unsigned key
// order by one cursor.
class cIHBPropertySetT : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEBB10CDD;

    virtual bool SetValue(const uint32& key, const cIHBAny& value) = 0;
    // True when the key existed.
    virtual bool ClearValue(const uint32& key) = 0;
    virtual void ClearAll() = 0;
    // The value handed out is the stored one, valid until its entry changes.
    // False on an empty set or with a null pointer.
    virtual bool FirstKeyAndValue(uint32* key, cIHBAny** value) = 0;
    virtual bool NextKeyAndValue(uint32* key, cIHBAny** value) = 0;
    // False, out unchanged, when the key is absent or holds another kind.
    virtual bool Value(const uint32& key, cIHBAny* out) const = 0;
    virtual bool HasValue(const uint32& key) const = 0;
    virtual uint32 NumValues() const = 0;
};
