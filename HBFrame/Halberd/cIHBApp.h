#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFrameWork;
class cIHBSystemService;

// The application object as the framework sees it: the steps around the
// framework's start-up and the places where the application adds its
// libraries, class directors and services.
class cIHBApp : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x66;

    virtual cIHBSystemService* AsIHBSystemService() = 0;
    virtual bool AddApplicationService(cIHBSystemService* service) = 0;
    virtual const char* ModuleName() const = 0;
    virtual bool PreFrameWorkInit() = 0;
    virtual bool PostFrameWorkInit() = 0;
    virtual bool HBRun() = 0;
    virtual bool PreFrameWorkShutdown() = 0;
    virtual cIHBFrameWork* FrameWork() = 0;
    virtual void AddDynamicLibrariesHere() = 0;
    virtual void AddCOMDirectorsHere() = 0;
    virtual void AddApplicationServicesHere() = 0;
    virtual bool LoadRegistry() = 0;
};
