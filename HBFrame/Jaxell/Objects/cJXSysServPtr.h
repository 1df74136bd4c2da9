#pragma once
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

// Finds a system service by ID when constructed and holds one reference to
// it; null when there is no framework yet or the service is not registered.
template <class I, uint32 kInterfaceID, uint32 kServiceID> class cJXSysServPtr
{
public:
    cJXSysServPtr()
    {
        if (cIHBFrameWork* framework = JXGetFramework())
            framework->GetSystemService(kServiceID, kInterfaceID, reinterpret_cast<void**>(&mpService));
    }
    cJXSysServPtr(const cJXSysServPtr&) = delete;
    cJXSysServPtr& operator=(const cJXSysServPtr&) = delete;
    ~cJXSysServPtr() { ReleaseQuietly(mpService); }

    cJXSysServPtr& operator=(I* service)
    {
        if (service)
            service->AddRef();
        I* old = mpService;
        mpService = service;
        ReleaseQuietly(old);
        return *this;
    }

    I* operator->() const { return mpService; }
    operator I*() const { return mpService; }

private:
    // A service torn down during shutdown may throw from its Release; the
    // holder must not take the process down with it.
    static void ReleaseQuietly(I* service)
    {
        if (!service)
            return;
        try
        {
            service->Release();
        }
        catch (...)
        {
        }
    }

    I* mpService = nullptr;
};
