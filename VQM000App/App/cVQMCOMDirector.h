#pragma once
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"

#include <span>

// The game's main director: registers the game's own classes and brings in
// the directors of the modules the game is built from.
class cVQMCOMDirector : public cVQMClassTableCOMDirector
{
public:
    static constexpr uint32 kDirectorID = 0x63CC0AF8;

    // A module director the main director adds to the framework's director,
    // started right after when marked. A module without a getter is passed
    // over.
    struct ChildDirector
    {
        const char* name;
        cJXCOMDllDirector* (*getter)();
        bool start;
    };

    cVQMCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
    // Joins the framework's hooks, for the step after application start.
    bool OnStart(cIHBCOM* registry) override;

    // In the order they are added.
    static std::span<const ChildDirector> ChildDirectors();

private:
    static void AddChildDirectors();
};

// The one director, made on first use.
cVQMCOMDirector* VQMGetCOMDirector();
