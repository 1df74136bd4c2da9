#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBVariant;

// A list of integer items (usually sound IDs) that tracks choose from at
// random without repeating the recent choices. Items are indexed over the
// available items followed by the recent ones, oldest first.
class cICueList : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDB1ACFB2;

    virtual bool Add(int32 value) = 0;
    virtual bool Add(const cIHBVariant& value) = 0;
    // Every occurrence, available or recent.
    virtual bool Remove(int32 value) = 0;
    virtual bool RemoveAll() = 0;
    // How many recent choices are kept out of the next; fixed from then on.
    virtual void SetCriterion(int32 history) = 0;
    // 0 from a list without items.
    virtual int32 Choose() = 0;
    virtual uint32 NumItems() = 0;
    virtual bool GetValueByIndex(uint32 index, cIHBVariant** out) = 0;
    virtual bool SetValueByIndex(uint32 index, const cIHBVariant& value) = 0;
    virtual bool GetValueByIndex(uint32 index, int32* out) = 0;
    virtual bool GetValueByIndex(uint32 index, cIHBString& out) = 0;
    virtual bool SetValueByIndex(uint32 index, int32 value) = 0;
    virtual bool SetValueByIndex(uint32 index, const cIHBString& value) = 0;
    virtual bool RemoveByIndex(uint32 index) = 0;
};
