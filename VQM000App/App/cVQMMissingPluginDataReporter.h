#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include <set>

class cVQMMissingPluginPackOccupantFilter;

// Tells the player, once a city has started, which plug-in packs the city
// needs but the installation lacks: the packs of occupants whose 3-D models
// cannot be found. Only informs; nothing is repaired.
class cVQMMissingPluginDataReporter : public cJXUnknown, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kMsgCityStartFinished = 0xEA8AE29A;

    cVQMMissingPluginDataReporter();
    cVQMMissingPluginDataReporter(const cVQMMissingPluginDataReporter&) = delete;
    cVQMMissingPluginDataReporter& operator=(const cVQMMissingPluginDataReporter&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init();
    bool Shutdown();
    bool DoMessage(cIHBMessage2* message) override;

    // False without an occupant manager.
    bool DoPostCityInit();

protected:
    ~cVQMMissingPluginDataReporter() override;

    // Shows the packs, each once, in the set's order.
    virtual void ShowMissingPacks(const std::set<uint32>& packs);

private:
    bool mbInitialized = false;
    cJXAutoRefCount<cVQMMissingPluginPackOccupantFilter> mpFilter;
};
