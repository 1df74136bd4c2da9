#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The exemplar library's director: registers the exemplar and cohort
// factories, the exemplar cache, the key table and the command file parser;
// binds the factories to their resource types and starts the cache service.
class cVQMResourceLibCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x84FE3294;
    static constexpr uint32 kExemplarFactoryCLSID = 0x453429B3;
    static constexpr uint32 kCohortFactoryCLSID = 0x053429C8;

    cVQMResourceLibCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
    // False without a resource manager: exemplars and cohorts then have no
    // factory.
    bool PreAppInit() override;
    // Adds the exemplar cache to the framework's services, when it could be
    // made, and this director to its hooks.
    bool OnStart(cIHBCOM* registry) override;
};

// The one director, made on first use.
cVQMResourceLibCOMDirector* GetVQMResourceLibCOMDirector();
