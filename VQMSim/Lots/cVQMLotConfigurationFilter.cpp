#include "VQMSim/Lots/cVQMLotConfigurationFilter.h"

bool cVQMLotConfigurationFilter::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIVQMLotConfigurationFilter::kIID)
        return false;
    *out = static_cast<cIVQMLotConfigurationFilter*>(this);
    AddRef();
    return true;
}

uint32 cVQMLotConfigurationFilter::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMLotConfigurationFilter::Release()
{
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

bool cVQMLotConfigurationFilter::IsLotConfigurationIncluded(cIVQMLotConfiguration*)
{
    return true;
}
