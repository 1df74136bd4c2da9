/*
 * Supplies the default behaviour of a system service: the start, stop, tick and idle hooks succeed
 * without doing anything, so a derived class overrides just those it needs. The ID, priorities and
 * running flag are plain stored values, and SetServiceRunning records the flag without starting or
 * stopping anything. Reference counting is passed on to cJXUnknown.
 */
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

cJXSystemService::cJXSystemService(uint32 serviceID, int32 priority)
    : cJXSystemService(serviceID, priority, priority)
{
}

cJXSystemService::cJXSystemService(uint32 serviceID, int32 priority, int32 tickPriority)
    : mServiceID(serviceID), mPriority(priority), mTickPriority(tickPriority)
{
}

bool cJXSystemService::QueryInterface(uint32 iid, void** out)
{
    // Other IDs go to cJXUnknown, so a request for cIHBUnknown gets the pointer of that base, not
    // of cIHBSystemService.
    if (iid == cIHBSystemService::kIID)
    {
        *out = static_cast<cIHBSystemService*>(this);
        AddRef();
        return true;
    }
    return cJXUnknown::QueryInterface(iid, out);
}

uint32 cJXSystemService::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cJXSystemService::Release()
{
    return cJXUnknown::Release();
}

uint32 cJXSystemService::GetServiceID() const
{
    return mServiceID;
}

void cJXSystemService::SetServiceID(uint32 serviceID)
{
    mServiceID = serviceID;
}

int32 cJXSystemService::GetServicePriority() const
{
    return mPriority;
}

bool cJXSystemService::IsServiceRunning() const
{
    return mbRunning;
}

void cJXSystemService::SetServiceRunning(bool running)
{
    mbRunning = running;
}

bool cJXSystemService::Init()
{
    return true;
}

bool cJXSystemService::Shutdown()
{
    return true;
}

bool cJXSystemService::OnTick(uint32)
{
    return true;
}

bool cJXSystemService::OnIdle(uint32)
{
    return true;
}

int32 cJXSystemService::GetServiceTickPriority() const
{
    return mTickPriority;
}
