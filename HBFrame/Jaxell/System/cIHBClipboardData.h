#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// One typed item on a clipboard: its type and the object that carries it.
class cIHBClipboardData : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07EC0006;

    virtual uint32 GetDataType() const = 0;
    // The object itself, without a reference.
    virtual cIHBUnknown* GetData() = 0;
    virtual bool GetData(uint32 iid, void** out) = 0;
};
