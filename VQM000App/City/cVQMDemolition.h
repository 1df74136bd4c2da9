/*
 * Declares the service through which occupants, lots and whole regions are demolished and terrain
 * heights changed. DemolishLots turns its list into a region and calls DemolishRegion, which sets
 * up the shared filter, gathers lots and occupants into a tCollection, passes the occupants to
 * DemolishOccupant and tears the accepted lots down last. Called with commit false, the same path
 * only works out price and result. The filter and the current region are members that hold the
 * state of one running call.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMDemolition.h"

#include <vector>

class cITRNTerrain;
class cIVQMCity;
class cIVQMLotDeveloper;
class cIVQMOccupantManager;
class cJXMessage2Standard;
class cVQMDemolitionOccupantFilter;

// The city's demolition service: decides what may go, prices it, and on
// commit removes occupants, tears lots down, re-zones or re-parcels what
// they leave, shows the effects and brings the networks up to date. It also
// changes terrain heights for the lot developer where nothing immovable
// stands. Main thread only; DemolishRegion is not re-entrant.
class cVQMDemolition : public cIVQMDemolition, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x0990C38A;
    static constexpr uint16 kRecordVersion = 1;
    // Messages on message server 2.
    static constexpr uint32 kExemplarsChangedMessage = 0xC53D10AA;
    static constexpr uint32 kLotDemolishedMessage = 0xA9DED179;
    // DemolishPowerPole and UpdateNetworks send this just before they take a pole out of the city,
    // with the pole as its payload.
    static constexpr uint32 kOccupantDemolishedMessage = 0xAA7A014D;

    // Tuning, shared by every instance and read again when exemplars change.
    static uint32 kSmallMediumModelThreshold;
    // Upper end of the medium class, in the units of the occupant's bounding box. A size equal to
    // it is still medium, as the test is strictly greater.
    static uint32 kMediumLargeModelThreshold;
    // The group pair is compared with the number of occupants gathered, not with a size in the
    // world.
    static uint32 kSmallMediumGroupThreshold;
    static uint32 kMediumLargeGroupThreshold;
    // Charged for each tile of a lot in the destroyed state: at 10, a lot 2 wide and 3 deep costs
    // 60.
    static uint32 kCostToDemolishDestroyedLotTile;

    cVQMDemolition();
    // A copy would take over mRefCount, which counts the holders of the source object and not
    // those of the copy.
    cVQMDemolition(const cVQMDemolition&) = delete;
    cVQMDemolition& operator=(const cVQMDemolition&) = delete;

    // The message that finishes a timed lot demolition: it holds the lot and
    // whether its cells lose their zone, and frees both with itself.
    static cJXAutoRefCount<cJXMessage2Standard> MakeLotDemolishedMessage(cIVQMLot* lot, bool dezone);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void SetDefaultOccupantFilter(cIVQMOccupantFilter* filter) override;
    // Returns false if a lot was refused, but whatever else qualified is still demolished and
    // priced, so false does not mean that nothing happened. The demolished set is filled without
    // commit too. Both cost and demolished may be null. The viewport position x, z matters only
    // for the effect of source.
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32 flags,
                        bool dezone, cIVQMOccupantFilter* filter, int64* cost, tOccupantSet* demolished,
                        cIVQMOccupant* source, int x, int z) override;
    // An empty list succeeds at once and leaves cost untouched, so the caller sets it beforehand.
    bool DemolishLots(bool commit, const tLotList& lots, PrivilegeType privilege, uint32 flags, bool dezone,
                      cIVQMOccupantFilter* filter, int64* cost, tOccupantSet* demolished) override;
    // Orphaned poles are appended without a reference: they are still in the
    // city.
    bool DemolishOccupant(bool commit, cIVQMOccupant* occupant, PrivilegeType privilege, uint32 flags,
                          int64* cost, bool skipNetworkUpdate, ilist<cIVQMOccupant*>* orphans) override;
    uint32 ModifyTerrainHeight(bool commit, bool vertexMode, int x1, int z1, int x2, int z2, float height,
                               cIVQMLot* lot, uint32 terrainFlags, int64* cost) override;
    // The position x, z is in viewport coordinates and is read only when fromPointer is set.
    void DoDemolishOccupantEffect(cIVQMOccupant* occupant, uint32 flags, cIVQMLot* lot, bool fromPointer,
                                  int x, int z) override;
    // The effect is chosen by count and placed at the middle cell of bounds.
    void DoDemolishGroupEffect(uint32 flags, int count, int occupantCount,
                               const VQMRect<int>& bounds) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cIHBMessage2* message) override;

private:
    // What a region demolition has gathered before anything goes.
    struct tCollection
    {
        // Holds each lot met so far, accepted or refused, so that a lot covering several cells is
        // judged once. The bare pointers serve for comparison only.
        std::vector<cIVQMLot*> visitedLots;
        // Accepted lots are held by reference because they are torn down only after the occupants
        // have gone.
        std::vector<cJXAutoRefCount<cIVQMLot>> lots;
        // A set, since the same occupant can turn up through its lot and through more than one
        // cell. Orphaned poles join it before the networks are updated.
        tOccupantSet occupants;
        // Grows only with occupants that are new to the set. Orphans inserted later do not count.
        int added = 0;
        // Turns false when a lot is refused and stays so. It does not stop the gathering.
        bool result = true;
    };
    // How DemolishRegion runs, fixed at its start.
    struct tRegionCall
    {
        bool commit;
        PrivilegeType privilege;
        uint32 flags;
        bool dezone;
        // Set for a player's call outside lots mode. Only then does the city view's filter narrow
        // what goes.
        bool viewBound;
        // Needs commit as well as an effect kind in the flags. Each occupant is then priced, shown
        // and removed in that order.
        bool effects;
        // The occupant whose effect is given the ray through x, z. Null means that none is.
        cIVQMOccupant* source;
        int x;
        int z;
    };

    ~cVQMDemolition() override;

    static void ReadProperties();
    void HandleLotDemolished(cIHBMessage2* message);

    // Region demolition, in its steps.
    void PrepareFilter(const tRegionCall& call, cIVQMOccupantFilter* filter, cIVQMOccupantFilter* viewFilter);
    void ClearFilter();
    void CollectCell(int x, int z, const tRegionCall& call, tCollection& collection);
    void CollectLot(cIVQMLot* lot, const tRegionCall& call, tCollection& collection);
    bool LotQualifies(cIVQMLot* lot) const;
    bool AllLotObjectsPass(cIVQMLot* lot, bool viewBound);
    void AddOccupant(cIVQMOccupant* occupant, tCollection& collection);
    int64 DemolishCollectedOccupants(const tRegionCall& call, tCollection& collection,
                                     tOccupantSet* demolished, ilist<cIVQMOccupant*>& orphans);
    void ShowOccupantEffect(cIVQMOccupant* occupant, const tRegionCall& call);
    int64 DemolishListedLots(const tRegionCall& call, const tCollection& collection);
    void TearDownLot(cIVQMLot* lot, uint32 flags, bool dezone);
    void RelotIndustrialCells(const VQMRect<int>& cells, int zone, int facing);
    static void UnzoneCells(const VQMRect<int>& cells);
    void GetDemolishableLotOccupants(cIVQMLot* lot, ilist<cIVQMOccupant*>& list);
    void GetDemolishableRectOccupants(const VQMRect<int>& cells, ilist<cIVQMOccupant*>& list);

    // One occupant, by kind.
    bool DemolishPowerPole(bool commit, cIVQMOccupant* occupant, int64& cost, ilist<cIVQMOccupant*>* orphans);
    bool DemolishProp(bool commit, cIVQMOccupant* occupant);
    bool DemolishFlora(bool commit, cIVQMOccupant* occupant, int64& cost);
    bool DemolishNetworkPiece(bool commit, cIVQMOccupant* occupant, int64& cost, bool skipNetworkUpdate);
    int64 BuildingDemolitionCost(cIVQMOccupant* occupant) const;
    bool RemoveFromCity(cIVQMOccupant* occupant, bool shutdown);
    void UpdateNetworks(const tOccupantSet& occupants);
    static void PostMessageA(uint32 type, cIVQMOccupant* occupant, bool post);

    // Terrain heights.
    VQMRect<int> TerrainSearchRect(int x1, int z1, int x2, int z2) const;
    VQMRect<int> ClipToVertices(int x1, int z1, int x2, int z2) const;
    void CollectImmovables(const VQMRect<int>& cells, uint32 maxCount, ilist<cIVQMOccupant*>& list);
    uint32 ModifyTerrainArea(bool commit, const VQMRect<int>& vertices, const VQMRect<int>& search,
                             float height, cIVQMLot* lot, uint32 terrainFlags);
    uint32 ModifyTerrainVertices(bool commit, const VQMRect<int>& vertices, const VQMRect<int>& search,
                                 float height, cIVQMLot* lot, uint32 terrainFlags,
                                 const ilist<cIVQMOccupant*>& immovables);
    bool HasOtherLockedLot(const VQMRect<int>& cells, cIVQMLot* lot) const;
    static bool IsUnderImmovable(int x, int z, const ilist<cIVQMOccupant*>& immovables);

    // Effects.
    static uint32 EffectKindOf(cIVQMOccupant* occupant, bool& shown);
    static bool IsTooSmallOnScreen(float size);
    static void PostDemolitionSound(cIVQMOccupant* occupant);
    static void StartOccupantEffect(cIVQMOccupant* occupant, uint32 key, cIVQMLot* lot, bool fromPointer,
                                    int x, int z);

    uint32 mRefCount = 0;
    bool mbInitialised = false;
    cJXAutoRefCount<cIVQMCity> mpCity;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMLotDeveloper> mpLotDeveloper;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    // One filter object, set up anew by each region call and reset at its end. Without it
    // DemolishRegion returns false.
    cJXAutoRefCount<cVQMDemolitionOccupantFilter> mpFilter;
    // Points at the caller's region while DemolishRegion runs and is null otherwise. It is not
    // owned.
    const VQMCellRegion<int>* mpCurrentRegion = nullptr;
    cJXAutoMsg2Notification mMessages;
};
