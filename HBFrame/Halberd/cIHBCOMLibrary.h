#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCOMDirector;
class cIHBString;

// A code library known to the class registry.
class cIHBCOMLibrary : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07D4922E;

    virtual bool GetPath(cIHBString& path) const = 0;
    virtual cIHBCOMDirector* GetDirector() const = 0;
    virtual void* GetHandle() const = 0;
    virtual bool IsLoaded() const = 0;
};
