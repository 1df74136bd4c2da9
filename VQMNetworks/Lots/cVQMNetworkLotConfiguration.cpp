/*
 * Counts a configuration's references by hand from zero, so whoever creates one must add a
 * reference before handing it on: a Release at a count of one or zero deletes the object.
 */
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"

bool cVQMNetworkLotConfiguration::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

uint32 cVQMNetworkLotConfiguration::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMNetworkLotConfiguration::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    mRefCount = 0;
    delete this;
    return 0;
}

void cVQMNetworkLotConfiguration::GetName(cIHBString& name)
{
    name.FromChar(mName.Data(), mName.Strlen());
}
