#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A message carried by message server 2, identified by its type.
class cIHBMessage2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA52294B4;

    // A new empty message of the same class and type.
    virtual bool Create(uint32 iid, void** out) const = 0;
    virtual uint32 GetType() const = 0;
    virtual void SetType(uint32 type) = 0;
    virtual bool operator==(const cIHBMessage2& other) const = 0;
    virtual bool operator<(const cIHBMessage2& other) const = 0;
};
