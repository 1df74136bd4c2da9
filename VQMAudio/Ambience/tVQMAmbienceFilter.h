#pragma once
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"

// What every ambience filter shares: a reference count, the two interfaces it
// answers (its test interface tFace and the filter base) and the phases,
// which have nothing to do.
template <class tFace> class tVQMAmbienceFilter : public tFace
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != tFace::kIID && iid != cIVQMAmbienceFilter::kIID)
            return false;
        *out = static_cast<tFace*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        if (mRefCount > 1)
            return --mRefCount;
        delete this;
        return 0;
    }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }

protected:
    ~tVQMAmbienceFilter() override = default;

private:
    uint32 mRefCount = 0;
};
