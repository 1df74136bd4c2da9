#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// What an advice or an advisor event is about: a place in the city, an
// object and two data words, each optional.
class cIVQMAdviceSubject : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A26D050;
    // The class that the class registry makes subjects of.
    static constexpr uint32 kCLSID = 0x6A26D049;

    // In cells, held within the city.
    virtual void SetLocation(float x, float z) = 0;
    // 0 without a location.
    virtual float GetLocationX() = 0;
    virtual float GetLocationZ() = 0;
    virtual bool HasLocation() = 0;
    // Holds a reference to the object; null lets go of it.
    virtual bool SetObject(cIHBUnknown* object) = 0;
    // Not counted.
    virtual cIHBUnknown* GetObjectA() = 0;
    virtual uint32 GetData1() const = 0;
    virtual void SetData1(uint32 data) = 0;
    virtual uint32 GetData2() const = 0;
    virtual void SetData2(uint32 data) = 0;
    // A new subject with the same place, object and data, with a reference.
    virtual bool Clone(cIVQMAdviceSubject** out) = 0;
};
