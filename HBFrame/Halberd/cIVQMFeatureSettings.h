#pragma once
#include "HBFrame/Jaxell/cJXString.h"

#include <utility>
#include <vector>

// Where the feature manager's settings come from: one settings resource per
// content set, and the application that runs its shutdown callbacks. The
// game supplies it; the framework cannot reach resources or the game's
// application by itself.
class cIVQMFeatureSettings
{
public:
    using Entries = std::vector<std::pair<cJXString, cJXString>>;

    static constexpr uint32 kResourceType = 0;
    static constexpr uint32 kResourceGroup = 0x8A5971C5;
    static constexpr uint32 kFirstResourceInstance = 0x2B563701;

    // The entries (key, value) of the section "Features" of the ini text in
    // the resource with that instance, in file order; false when there is
    // no such resource.
    virtual bool ReadFeatureEntries(uint32 instance, Entries& entries) = 0;
    virtual void RegisterShutdownCallback(bool (*callback)(void* data), void* data) = 0;

protected:
    ~cIVQMFeatureSettings() = default;
};
