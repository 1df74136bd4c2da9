#pragma once
#include "VQMNetworks/Lots/cIVQMNetworkLot.h"

class cVQMNetworkLotConfiguration;

// One network lot: a reference to its piece and one to its configuration.
// A lot read from a save record knows only its configuration's ID until the
// manager's Init finds the configuration.
class cVQMNetworkLot : public cIVQMNetworkLot
{
public:
    // Created with one reference, holding a reference to each argument.
    cVQMNetworkLot(cIVQMNetworkOccupant* piece, cVQMNetworkLotConfiguration* configuration,
                   uint32 configurationId = 0);
    cVQMNetworkLot(const cVQMNetworkLot&) = delete;
    cVQMNetworkLot& operator=(const cVQMNetworkLot&) = delete;

    // Counts by hand: it starts with one reference, its creator's.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMNetworkOccupant* GetNetworkOccupant() override { return mpNetworkOccupant; }
    uint32 GetLotConfigurationObjectCount() override;
    const std::vector<cVQMLotConfigurationObject>& GetLotConfigurationObjectArray() override;

    cVQMNetworkLotConfiguration* GetConfiguration() const { return mpConfiguration; }
    // Holds the new configuration and drops the old one.
    void SetConfiguration(cVQMNetworkLotConfiguration* configuration);
    uint32 GetConfigurationId() const { return mConfigurationId; }
    bool IsPinned() const { return mbPinned; }
    void SetPinned(bool pinned) { mbPinned = pinned; }

private:
    ~cVQMNetworkLot() override;

    cIVQMNetworkOccupant* mpNetworkOccupant = nullptr;
    cVQMNetworkLotConfiguration* mpConfiguration = nullptr;
    uint32 mConfigurationId = 0;
    uint32 mRefCount = 1;
    // Made with the next-piece configuration: cell updates never replace it.
    bool mbPinned = false;
};
