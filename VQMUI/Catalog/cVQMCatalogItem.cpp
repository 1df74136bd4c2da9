#include "VQMUI/Catalog/cVQMCatalogItem.h"

bool cVQMCatalogItem::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQMCatalogItem*>(this);
    AddRef();
    return true;
}

uint32 cVQMCatalogItem::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMCatalogItem::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}
