#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

// The base of every system service: identity, priorities and a running flag.
// The count lives in cJXUnknown, so a service goes with its last reference.
class cJXSystemService : public cIHBSystemService, public cJXUnknown
{
public:
    // The tick priority follows the priority.
    cJXSystemService(uint32 serviceID, int32 priority);
    cJXSystemService(uint32 serviceID, int32 priority, int32 tickPriority);
    ~cJXSystemService() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 GetServiceID() const override;
    void SetServiceID(uint32 serviceID) override;
    int32 GetServicePriority() const override;
    bool IsServiceRunning() const override;
    void SetServiceRunning(bool running) override;
    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;
    bool OnIdle(uint32 count) override;
    int32 GetServiceTickPriority() const override;

protected:
    uint32 mServiceID;
    int32 mPriority;
    int32 mTickPriority;
    bool mbRunning = false;
};
