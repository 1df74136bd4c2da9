/*
 * Declares a message whose inherited type says what it is, while optional slots carry its payload;
 * a reader asks a slot's GetHas method before relying on the value.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"

class cIHBSerializable;
class cIHBString;

// The general-purpose message: four data words, a string, an object and an
// extra, each with a flag telling whether it was set.
class cIHBMessage2Standard : public cIHBMessage2
{
public:
    static constexpr uint32 kIID = 0x65297976;

    // The flag is what separates a word set to 0 from one never set, since GetData1 has no other
    // way to report absence.
    virtual bool GetHasData1() const = 0;
    virtual uint64 GetData1() const = 0;
    // The pointer form has no flag of its own; GetHasData1 is the one test for slot 1.
    virtual void* GetVoid1() const = 0;
    virtual void SetData1(uint64 value) = 0;
    virtual void SetVoid1(void* value) = 0;
    virtual bool GetHasData2() const = 0;
    virtual uint64 GetData2() const = 0;
    virtual void* GetVoid2() const = 0;
    virtual void SetData2(uint64 value) = 0;
    virtual void SetVoid2(void* value) = 0;
    virtual bool GetHasData3() const = 0;
    virtual uint64 GetData3() const = 0;
    virtual void* GetVoid3() const = 0;
    virtual void SetData3(uint64 value) = 0;
    virtual void SetVoid3(void* value) = 0;
    virtual bool GetHasData4() const = 0;
    virtual uint64 GetData4() const = 0;
    virtual void* GetVoid4() const = 0;
    virtual void SetData4(uint64 value) = 0;
    virtual void SetVoid4(void* value) = 0;
    virtual bool GetHasString() const = 0;
    virtual bool GetString(uint32 iid, void** out) const = 0;
    virtual void SetString(cIHBString* text) = 0;
    virtual bool GetHasIHBUnknown() const = 0;
    // Comes back as a plain pointer, unlike the string and the extra, which are asked for by
    // interface ID.
    virtual cIHBUnknown* GetIHBUnknown() const = 0;
    virtual void SetIHBUnknown(cIHBUnknown* object) = 0;
    virtual bool GetHasExtra() const = 0;
    virtual bool GetExtra(uint32 iid, void** out) const = 0;
    virtual void SetExtra(cIHBSerializable* extra) = 0;
};
