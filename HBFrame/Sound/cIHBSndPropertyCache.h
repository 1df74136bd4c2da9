/*
 * Declares a two-level store: an instance ID selects a property set, and a property ID selects a
 * typed value in it. The global calls take no instance.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBAny;

// One property set per sound instance, and the global set under
// kGlobalInstance.
class cIHBSndPropertyCache : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5D4C6B90;
    // Shares the number range of the instance IDs, so no sound instance may use this value as its
    // own.
    static constexpr uint32 kGlobalInstance = 0xCC3014EE;

    virtual bool AddInstance(uint32 instance) = 0;
    virtual bool RemoveInstance(uint32 instance) = 0;
    virtual bool HasInstance(uint32 instance) = 0;
    virtual bool SetInstanceProperty(uint32 instance, uint32 property, const cIHBAny& value) = 0;
    virtual bool GetInstanceProperty(uint32 instance, uint32 property, cIHBAny* value) = 0;
    virtual bool HasInstanceProperty(uint32 instance, uint32 property) = 0;
    virtual bool RemoveInstanceProperty(uint32 instance, uint32 property) = 0;
    virtual bool SetGlobalProperty(uint32 property, const cIHBAny& value) = 0;
    virtual bool GetGlobalProperty(uint32 property, cIHBAny* value) = 0;
    virtual bool HasGlobalProperty(uint32 property) = 0;
    virtual bool RemoveGlobalProperty(uint32 property) = 0;
    // Any arithmetic argument converts to uint32 here: 0.5f arrives as 0. Pass a typed value such
    // as AnyFloat32(0.5f) to keep the fraction.
    virtual bool SetInstanceProperty(uint32 instance, uint32 property, uint32 value) = 0;
    virtual bool SetGlobalProperty(uint32 property, uint32 value) = 0;
};
