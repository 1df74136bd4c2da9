#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;

// One choice of a build menu: what it is called and costs, its picture
// strip, and the category and ID a pick hands back to the city view.
class cIVQMCatalogItem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49D98263;

    virtual const cIHBString& GetName() = 0;
    virtual const cIHBString& GetDescription() = 0;
    virtual int32 GetCost() = 0;
    virtual cIHBBuffer* GetIcon() = 0;
    virtual uint32 GetItemType() = 0;
    virtual uint32 GetItemID() = 0;
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
};
