#include "HBFrame/Sound/CueMan/cCueSem.h"

bool cCueSem::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cICueSem::kIID)
        return false;
    *out = static_cast<cICueSem*>(this);
    return true;
}

bool cCueSem::GetName(cIHBString& out)
{
    out = mName;
    return true;
}
