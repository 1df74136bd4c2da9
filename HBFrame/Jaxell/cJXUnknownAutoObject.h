#pragma once
#include "HBFrame/Jaxell/JXRefCountRules.h"
#include "HBFrame/Jaxell/cIHBUnknown.h"

#include <utility>

// Wraps a plain value so that it can travel as a reference-counted object.
// It is created holding its creator's reference.
template <class T> class cJXUnknownAutoObject : public cIHBUnknown
{
public:
    cJXUnknownAutoObject() = default;
    explicit cJXUnknownAutoObject(T value) : mValue(std::move(value)) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBUnknown*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        const uint32 remaining = nJXRefCount::Release(mRefCount);
        if (remaining == 0)
            delete this;
        return remaining;
    }

    T& Get() { return mValue; }
    const T& Get() const { return mValue; }

private:
    ~cJXUnknownAutoObject() override = default;

    T mValue{};
    uint32 mRefCount = 1;
};
