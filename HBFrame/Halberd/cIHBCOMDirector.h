/*
 * Pure interface between one module and the class registry: the registry pointer comes in through
 * InitializeCOM and OnStart, and objects are asked for by class ID and interface ID.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCOM;
class cIHBFrameWork;
class cIHBString;

// A module's table of creators by class ID.
class cIHBCOMDirector : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA21EE941;

    virtual bool InitializeCOM(cIHBCOM* registry, const cIHBString& libraryPath) = 0;
    virtual bool OnStart(cIHBCOM* registry) = 0;
    // The callback returns nothing, so it cannot ask for an early stop; data lets it reach the
    // caller's state without globals.
    virtual void EnumClassObjects(void (*callback)(uint32 classID, uint32 version, void* data),
                                  void* data) = 0;
    virtual bool GetClassObject(uint32 classID, uint32 iid, void** out) = 0;
    virtual bool CanUnloadNow() = 0;
    virtual void OnUnload() = 0;
    virtual uint32 RefCount() = 0;
    virtual uint32 RemoveRef() = 0;
    virtual cIHBFrameWork* FrameWork() = 0;
    virtual cIHBCOM* ZADID() = 0;
    virtual uint32 GetDirectorID() const = 0;
    virtual bool GetLibraryPath(cIHBString& path) = 0;
    virtual unsigned int GetHeapAllocatedSize() = 0;
};
