#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A long-lived component registered with the framework by service ID. The
// framework starts services by priority and gives them time through the tick
// and idle lists.
class cIHBSystemService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x287FB697;

    virtual uint32 GetServiceID() const = 0;
    virtual void SetServiceID(uint32 serviceID) = 0;
    virtual int32 GetServicePriority() const = 0;
    virtual bool IsServiceRunning() const = 0;
    virtual void SetServiceRunning(bool running) = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool OnTick(uint32 count) = 0;
    virtual bool OnIdle(uint32 count) = 0;
    virtual int32 GetServiceTickPriority() const = 0;
};
