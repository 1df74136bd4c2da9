/*
 * Holds one menu choice as plain data: code that builds an item writes the public fields directly,
 * and readers get them back through the item interface.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

// A build-menu item whose fields the menu code fills in directly.
class cVQMCatalogItem : public cJXCountedObject<cVQMCatalogItem, eJXLastRelease::kDelete, cIVQMCatalogItem>
{
public:
    const cIHBString& GetName() override { return mName; }
    const cIHBString& GetDescription() override { return mDescription; }
    int32 GetCost() override { return mCost; }
    // Borrowed pointer: the item keeps the reference, so a caller that needs the strip for longer
    // than the item lives must add its own. Null until an icon is set.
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
    bool mbEnabled = true;
};
