#pragma once
#include "HBFrame/Halberd/cIVQMFeatureSettings.h"

// The feature manager's settings in the running program: each resource is
// opened through the framework's resource manager and read through a
// record-as-file object made by the class registry.
class cVQMFeatureResourceSettings : public cIVQMFeatureSettings
{
public:
    // The class the registry makes to present a record as a file.
    static constexpr uint32 kRecordAsFileClass = 0x0A32C0DA;

    // Reachable once the framework has a resource manager and the class
    // registry makes record-as-file objects.
    bool IsReachable() override;
    bool GetResourceAsFile(uint32 type, uint32 group, uint32 instance, cIHBFile** file) override;
    // Shutdown callbacks are kept by the game's application object, which
    // this layer cannot reach; until it installs settings of its own, the
    // answers read last as long as the process.
    void RegisterShutdownCallback(bool (*)(void*), void*) override {}
};
