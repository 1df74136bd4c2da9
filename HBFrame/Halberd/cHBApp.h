#pragma once
#include "HBFrame/Halberd/cIHBApp.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The application base class: a system service at the application band's
// priority with the framework's start-up steps as overridable defaults. Its
// creator deletes it; releases never do.
class cHBApp : public cJXSystemService, public cIHBApp
{
public:
    static constexpr uint32 kServiceID = 0x66;
    static constexpr int32 kPriority = -2000000;

    explicit cHBApp(const char* moduleName);
    ~cHBApp() override = default;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Shutdown() override;

    cIHBSystemService* AsIHBSystemService() override;
    const char* ModuleName() const override;
    cIHBFrameWork* FrameWork() override;
    bool AddApplicationService(cIHBSystemService* service) override;
    bool PreFrameWorkInit() override;
    bool PostFrameWorkInit() override;
    bool PreFrameWorkShutdown() override;
    bool HBRun() override;
    bool LoadRegistry() override;
    void AddDynamicLibrariesHere() override;
    void AddCOMDirectorsHere() override;
    void AddApplicationServicesHere() override;

private:
    cJXString mModuleName;
};
