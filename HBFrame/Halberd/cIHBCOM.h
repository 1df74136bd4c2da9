/*
 * Pure interface through which callers create objects by class ID, add and list libraries and draw
 * unique IDs without knowing the implementing class.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCOMLibrary;
class cIHBFrameWork;
class cIHBString;

// The class registry: creates objects by class ID and hands out unique IDs.
class cIHBCOM : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4241330D;

    // The order of these virtual methods is part of the binary interface: moving or inserting one
    // requires rebuilding every module that uses it.
    virtual bool GetClassObject(uint32 classID, uint32 iid, void** out) = 0;
    virtual cIHBFrameWork* FrameWork() = 0;
    virtual bool AddLibrary(const cIHBString& path) = 0;
    virtual void FreeUnusedLibraries() = 0;
    virtual bool CreateGuid(uint32* out) = 0;
    virtual bool CreateGuids(uint32* out, uint32 count) = 0;
    virtual bool RealInit() = 0;
    virtual void RealShutdown() = 0;
    virtual void SetServiceRunning(bool running) = 0;
    virtual uint32 EnumerateLibraries(cIHBCOMLibrary** libraries, uint32& count) = 0;
    virtual void EnumerateLibraries(bool (*callback)(cIHBCOMLibrary*, void*), void* data) = 0;
};
