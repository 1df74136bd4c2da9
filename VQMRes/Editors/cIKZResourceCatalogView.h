#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBPersistResourceKey;

// The resource catalog window: categories of exemplars and cohorts, the
// resources of the chosen one, and that resource in its category's view.
// The flags and filters take effect at the next Init.
class cIKZResourceCatalogView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x7A368EE3;

    virtual void SetStandalone(bool standalone) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetFilterForType(uint32 type) = 0;
    virtual void SetFilterForGroup(uint32 group) = 0;
    // False, and the key unchanged, when no listed resource is selected.
    virtual bool GetSelectedKey(cHBPersistResourceKey& key) = 0;
    // Lists the current category again, keeping the selected resource.
    virtual void RefreshKeyList() = 0;
};
