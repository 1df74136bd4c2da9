#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

// A build-menu item whose fields the menu code fills in directly.
class cVQMCatalogItem : public cIVQMCatalogItem
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // At a count of 1 or less the item is destroyed.
    uint32 Release() override;
    const cIHBString& GetName() override { return mName; }
    const cIHBString& GetDescription() override { return mDescription; }
    int32 GetCost() override { return mCost; }
    cIHBBuffer* GetIcon() override { return mpIcon; }
    uint32 GetItemType() override { return mItemType; }
    uint32 GetItemID() override { return mItemID; }
    bool GetEnabled() override { return mbEnabled; }
    void SetEnabled(bool enabled) override { mbEnabled = enabled; }

    cJXString mName;
    cJXString mDescription;
    int32 mCost = 0;
    cJXAutoRefCount<cIHBBuffer> mpIcon;
    uint32 mItemType = 0;
    uint32 mItemID = 0;

protected:
    virtual ~cVQMCatalogItem() = default;

private:
    uint32 mRefCount = 0;
    bool mbEnabled = true;
};
