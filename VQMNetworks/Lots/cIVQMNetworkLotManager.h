#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <set>

class cIHBPersistDBSegment;
class cIKZPropertyHolder;
class cVQMNetworkLotConfiguration;
struct cHBPersistResourceKey;
class cIVQMNetworkLot;
class cIVQMNetworkLotConfiguration;
class cIVQMOccupant;

// The city's network lots: road pieces dressed after their neighbourhood,
// with props and flora by lot configuration, and potholes where the traffic
// has damaged a road.
class cIVQMNetworkLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89A5BA3F;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The lot of cell (x, z), or null; no reference added.
    virtual cIVQMNetworkLot* GetNetworkLot(int x, int z) = 0;
    // Empties the set (without releasing what it held) and fills it with
    // every configuration, one reference for each, which the caller drops.
    virtual void GetNetworkLotConfigurationSet(std::set<cIVQMNetworkLotConfiguration*>& configurations) = 0;
    // Whether a configuration with the ID is loaded; the second argument is
    // left as it is.
    virtual bool GetNetworkLotConfigurationById(uint32 id, cIVQMNetworkLotConfiguration& configuration) = 0;
    // Places object `index` of the lot's configuration as street prop `propId`;
    // the prop's occupant without a reference, or null.
    virtual cIVQMOccupant* CreateProp(cIVQMNetworkLot* lot, uint32 index, uint32 propId) = 0;
    // The zone type (0 to 15) and wealth (0 to 3) a road cell takes from its
    // neighbourhood.
    virtual uint32 GetZoneTypeForNetwork(int x, int z) = 0;
    virtual uint32 GetWealthForNetwork(int x, int z) = 0;

    // Visits each lot with its cell until visit answers false; false then.
    using NetworkLotVisitor = bool (*)(uint32 x, uint32 z, cIVQMNetworkLot* lot, void* data);
    virtual bool IterateAllNetworkLots(NetworkLotVisitor visit, void* data) = 0;
    // Clears the cell's street props and flora and places the lot's objects
    // again, with new random choices.
    virtual void RedevelopLot(uint32 x, uint32 z, cIVQMNetworkLot* lot) = 0;
    // Forces the configuration on the next lot created, whatever its piece
    // and cell; null clears it.
    virtual void SetLotConfigurationForNextPiece(cIVQMNetworkLotConfiguration* configuration) = 0;
    // Stores the configuration as its exemplar in the segment and, once
    // stored, in the configuration table; false when the save fails.
    virtual bool WriteLotConfiguration(cIVQMNetworkLotConfiguration* configuration,
                                       cIHBPersistDBSegment* segment) = 0;
    // Fills the configuration from an exemplar's properties; false, with the
    // configuration unchanged, without a network piece ID or with an
    // unusable pattern.
    virtual bool ReadLotConfiguration(cIKZPropertyHolder* holder,
                                      cVQMNetworkLotConfiguration* configuration) = 0;
    // Reads the exemplar of the key again into the configuration table, in
    // place of the entry of its ID under its piece; false when it cannot be
    // read.
    virtual bool ReloadLotConfiguration(const cHBPersistResourceKey& key) = 0;
};
