#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/ilist.h"

#include <list>
#include <set>

class cIVQMLot;
class cIVQMOccupant;
class cIVQMOccupantFilter;

// The city's demolition utility.
class cIVQMDemolition : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26DDE2EA;

    // Who asks: the system (simulators, disasters) or the player (tools).
    enum PrivilegeType : int32
    {
        kPrivilegeSystem = 0,
        kPrivilegePlayer = 1,
    };
    using tOccupantSet = std::set<cJXAutoRefCount<cIVQMOccupant>>;
    using tLotList = std::list<cJXAutoRefCount<cIVQMLot>>;

    // The flag word passed through every operation.
    static constexpr uint32 kFlagEffectKindMask = 0x00FF;  // 0: no effects; 1 ordinary, 2 pipe burst
    static constexpr uint32 kFlagRefuseBlownUp = 0x0100;   // refuse occupants flagged 0x40
    static constexpr uint32 kFlagExplodeLotsMask = 0x0300; // blow lots up unless fit for water
    static constexpr uint32 kFlagNoIndustrialRelots = 0x0800;
    static constexpr uint32 kFlagExplodeQuietly = 0x1000; // passed inverted to ExplodeLot
    static constexpr uint32 kFlagLotsMode = 0x2000;       // set by DemolishLots

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Kept for callers; the demolition filter is its own.
    virtual void SetDefaultOccupantFilter(cIVQMOccupantFilter* filter) = 0;

    // Demolishes, or with commit false only prices and lists, what the
    // filter includes on the region's member cells; the cost is written to
    // *cost. False when the region may not be demolished. The filter, cost,
    // set and source may be null; the source and the screen point (x, z)
    // only place the effect.
    virtual bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege,
                                uint32 flags, bool dezone, cIVQMOccupantFilter* filter, int64* cost,
                                tOccupantSet* demolished, cIVQMOccupant* source, int x, int z) = 0;
    // The same over the cells of the lots that may be demolished now; an
    // empty list is true at once.
    virtual bool DemolishLots(bool commit, const tLotList& lots, PrivilegeType privilege, uint32 flags,
                              bool dezone, cIVQMOccupantFilter* filter, int64* cost,
                              tOccupantSet* demolished) = 0;
    // Demolishes one occupant, or with commit false only prices it; the
    // cost is written when given. Power poles left without a connection
    // are appended to orphans when given.
    virtual bool DemolishOccupant(bool commit, cIVQMOccupant* occupant, PrivilegeType privilege, uint32 flags,
                                  int64* cost, bool skipNetworkUpdate, ilist<cIVQMOccupant*>* orphans) = 0;
    // Sets the terrain vertices x1..x2 by z1..z2 to the height, sparing
    // those under immovable occupants and locked lots other than lot; the
    // number of vertices changed, or that would change without commit.
    // vertexMode false: one immovable occupant nearby blocks it all.
    virtual uint32 ModifyTerrainHeight(bool commit, bool vertexMode, int x1, int z1, int x2, int z2,
                                       float height, cIVQMLot* lot, uint32 terrainFlags, int64* cost) = 0;
    // The effect of one occupant going; fromPointer aims it along the ray
    // through screen point (x, z).
    virtual void DoDemolishOccupantEffect(cIVQMOccupant* occupant, uint32 flags, cIVQMLot* lot,
                                          bool fromPointer, int x, int z) = 0;
    // The effect of many going at once, sized by count.
    virtual void DoDemolishGroupEffect(uint32 flags, int count, int occupantCount,
                                       const VQMRect<int>& bounds) = 0;
};
