#pragma once
#include "HBFrame/Jaxell/ScanningIterator.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXRandomSuper.h"
#include "VQMSim/Growth/cIVQMPropDeveloper.h"

#include <vector>

class cIVQMLot;
class cIVQMLotManager;
class cIVQMNetworkLotManager;
class cIVQMOccupant;
class cIVQMPropManager;
class cIVQMPropRequester;
struct cVQMLotConfigurationObject;

// The city's prop developer. Optional prop slots (prop objects of lot and
// network lot configurations flagged as placed elsewhere) are filled tract
// by tract, one 8 x 8 tract per idle or daily message, so that their number
// follows the average occupancy of the tract's livable lots; the slots are
// shared among the requesters by their requested shares.
class cVQMPropDeveloper : public cIVQMPropDeveloper
{
public:
    static constexpr uint32 kCLSID = 0x89C48F47;
    static constexpr int kTractCells = 8;
    // The index, in the requester list, of the requester a prop was made for.
    static constexpr uint32 kPropertyRequesterIndex = 0x89A1C16C;
    // Bit 0 of a lot object's flags marks an optional prop.
    static constexpr uint8 kOptionalPropFlag = 0x01;

    enum ScanState : int8
    {
        kScanIdle = 0,
        kScanReady = 1,
        kScanRunning = 2,
    };

    // One optional prop object of a lot or network lot, with the prop that
    // fills it, if any.
    struct PropSlot
    {
        uint8 mCellX = 0;
        uint8 mCellZ = 0;
        const std::vector<cVQMLotConfigurationObject>* mpObjects = nullptr;
        int32 mObjectIndex = 0;
        cJXAutoRefCount<cIVQMOccupant> mpProp;
    };

    // The number of slots to fill: the slots times the tract's average
    // occupancy, none when the unmatched props outnumber the slots.
    static uint32 OptionalPropTarget(int32 totalSlots, float occupancySum, uint32 livable);
    // The target shared by the requesters' shares; what the integer
    // division leaves is handed out round robin from requester 1. Shares
    // summing to 0 get nothing.
    static std::vector<uint32> AllocateOptionalProps(const std::vector<uint32>& shares, uint32 target);

    cVQMPropDeveloper();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    bool AddPropRequester(cIVQMPropRequester* requester) override;
    bool RemovePropRequester(cIVQMPropRequester* requester) override;
    void UpdateAllOptionalProps() override;

    void ShowSignsAndLabels(bool visible) override;
    void ToggleSignsAndLabels() override;
    bool AreSignsAndLabelsVisible() const override { return mbSignsAndLabelsVisible; }

    // One tract of the scan, on each idle and daily message.
    void DoIdle(uint32 ticks);
    void UpdateTract(int tx, int tz);
    // Fills the slot with a prop chosen for the requester; false when none
    // could be made.
    bool SelectAndCreateProp(PropSlot* slot, uint32 requesterIndex);
    // Takes the optional props off a lot that is no longer lived in.
    void RemoveOptionalPropsInLot(cIVQMLot* lot);

    // Tests seed the developer's generator.
    cJXRandomSuper& Random() { return mRandom; }
    const std::vector<cIVQMPropRequester*>& GetRequesters() const { return mRequesters; }
    const ScanningIterator& GetTractIterator() const { return mTractIterator; }

protected:
    virtual ~cVQMPropDeveloper();

private:
    struct TractCensus;
    struct CellSlots;

    void SetUpTractScan();
    void CountCellSlots(int x, int z, TractCensus& census);
    // Keeps, leaves or removes one prop standing on the cell.
    void SortCellProp(cIVQMOccupant* prop, CellSlots& cell, TractCensus& census);
    // The requester a prop was made for, or -1.
    int32 RequesterOf(cIVQMOccupant* prop) const;
    bool RequesterKeeps(uint32 requester, cIVQMOccupant* prop, int x, int z);
    void RemoveSurplusProps(TractCensus& census, const std::vector<uint32>& alloc);
    void AddMissingProps(TractCensus& census, const std::vector<uint32>& alloc);
    std::vector<uint32> CandidatePropTypes(const cVQMLotConfigurationObject& object, uint32 satisfaction);
    cIVQMOccupant* CreatePropInSlot(const PropSlot& slot, uint32 type);
    void ReleaseRequesters();

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    int8 mScanState = kScanIdle;
    ScanningIterator mTractIterator;
    cJXRandomSuper mRandom;
    bool mbWealthRequesterAdded = false;
    std::vector<cIVQMPropRequester*> mRequesters;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMPropManager> mpPropManager;
    cJXAutoRefCount<cIVQMNetworkLotManager> mpNetworkLotManager;
    bool mbSignsAndLabelsVisible = true;
};
