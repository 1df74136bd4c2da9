/*
 * Supplies default answers for the framework's start-up and shutdown steps: hooks report success
 * or do nothing, and HBRun declines to take over the main loop. Interface queries and reference
 * counts go to the cJXSystemService base, while application services are handed to whatever
 * FrameWork returns.
 */
#include "HBFrame/Halberd/cHBApp.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

cHBApp::cHBApp(const char* moduleName) : cJXSystemService(kServiceID, kPriority), mModuleName(moduleName) {}

bool cHBApp::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBApp::kIID)
    {
        *out = static_cast<cIHBApp*>(this);
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

uint32 cHBApp::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBApp::Release()
{
    // RemoveRef in place of the base's Release, because the creator and not the last release
    // deletes this object.
    return RemoveRef();
}

bool cHBApp::Shutdown()
{
    return true;
}

cIHBSystemService* cHBApp::AsIHBSystemService()
{
    return this;
}

const char* cHBApp::ModuleName() const
{
    return mModuleName.ToChar();
}

cIHBFrameWork* cHBApp::FrameWork()
{
    return JXGetFramework();
}

bool cHBApp::AddApplicationService(cIHBSystemService* service)
{
    cIHBFrameWork* framework = FrameWork();
    // False also when there is no framework, so a caller cannot tell that from a refused service.
    return framework != nullptr && framework->AddSystemService(service);
}

bool cHBApp::PreFrameWorkInit()
{
    return true;
}

bool cHBApp::PostFrameWorkInit()
{
    return true;
}

bool cHBApp::PreFrameWorkShutdown()
{
    return true;
}

// The framework's own main loop runs unless an application takes over.
bool cHBApp::HBRun()
{
    return false;
}

bool cHBApp::LoadRegistry()
{
    return true;
}

void cHBApp::AddDynamicLibrariesHere() {}

void cHBApp::AddCOMDirectorsHere() {}

void cHBApp::AddApplicationServicesHere() {}
