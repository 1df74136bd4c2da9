#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMLot;
class cIVQMNetworkOccupant;
class cIVQMNetworkTool;
class cIVQMOccupant;
class cIVQMOccupantFilter;
class cIVQMOccupantManager;
class cVQMNetworkConstructionCrew;
class cVQMNetworkTool;
class cVQMPipeConnectionOccupant;
class cVQMPipeOccupant;

// The city's network manager: the shared tools, the remapping tables, the
// queue of pieces to remove and the pieces it keeps for day and night.
class cIVQMNetworkManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9764C8C;

    // The network types; a set of them is a mask of bits 1 << type.
    enum eNetworkType : uint32
    {
        kRoad = 0,
        kRail = 1,
        kHighway = 2,
        kStreet = 3,
        kPipe = 4,
        kPowerLine = 5,
        kAvenue = 6,
        kSubway = 7,
        kLightRail = 8,
        kMonorail = 9,
        kOneWayRoad = 10,
        kDirtRoad = 11,
        kGroundHighway = 12,
        // Also what a search for a piece's type answers when it finds none.
        kNetworkTypeCount = 13,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Null for a type above 12.
    // Without makeNew the type's shared tool, no reference added (null once
    // the city has closed); with it a new, uninitialised tool carrying one
    // reference, which the caller releases.
    virtual cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) = 0;

    // Removes the network pieces of the list and re-solves their neighbours,
    // or keeps them for later while removals are queued.
    virtual void DestroyNetworkOccupants(const ilist<cIVQMOccupant*>& occupants) = 0;
    // Switching off removes what was queued, each piece once.
    virtual void QueueRemovals(bool queue) = 0;
    // Removes a placed network piece; an intersection part is replaced by a
    // fresh piece of the tool, setting replaced.
    virtual bool RemoveOrReplaceOccupant(cVQMNetworkTool* tool, cIVQMOccupant* occupant, bool& replaced) = 0;
    virtual bool IsOccupantSubwayStation(cIVQMOccupant* building) = 0;

    // The pipe piece or pipe connection in the cell, with a reference; false
    // when there is none.
    virtual bool FindPipeOccupant(int x, int z, cVQMPipeOccupant*& out) = 0;
    virtual bool FindPipeConnectionOccupant(int x, int z, cVQMPipeConnectionOccupant*& out) = 0;

    // Appends the cells of the piece's multi-cell intersection to the list,
    // one reference each. A null manager is the city's; a null reference the
    // piece itself.
    virtual void GetAllIntersectionPieces(cIVQMNetworkOccupant* piece, ilist<cIVQMOccupant*>& list,
                                          cIVQMOccupantManager* occupantManager,
                                          cIVQMNetworkOccupant* reference) = 0;

    // Texture, shadow and path IDs through the network ini's remapping
    // tables; rotationFlip (rotation in bits 0 and 1, mirror in bit 7) is
    // composed with the matching entries'.
    virtual uint32 MapPreviewTexture(uint32 textureId, uint8& rotationFlip) = 0;
    virtual uint32 MapShadowTexture(uint32 textureId, uint8& rotationFlip, uint32 networkFlags,
                                    uint32 edgeKey) = 0;
    virtual uint32 MapPath(uint32 pathId) = 0;

    // The crews at work; the manager holds a reference to each.
    virtual void RegisterConstructionCrew(cVQMNetworkConstructionCrew* crew) = 0;
    virtual void UnregisterConstructionCrew(cVQMNetworkConstructionCrew* crew) = 0;

    // New filters carrying one reference, which the caller releases.
    virtual cIVQMOccupantFilter* GetWaterOccupantFilter() = 0;
    virtual cIVQMOccupantFilter* GetSubwayOccupantFilter() = 0;

    // A lot's connection node in the cell, with a reference in out.
    virtual bool CreateConnectionNode(cIVQMOccupant*& out, eNetworkType type, const VQMPoint<int>& cell,
                                      uint32 edgeWord1, uint32 edgeWord2, uint32 connectionPathId,
                                      uint8 rotationFlip) = 0;
    // Joins the lot's connection nodes to the networks next to the lot.
    virtual void AutoconnectLotNodes(cIVQMLot* lot, const ilist<cIVQMOccupant*>& nodes) = 0;

    // The type's name; empty for a value that is no type.
    virtual const char* GetEnglishNetworkName(uint32 type) = 0;

    // An old intersection piece, converted once the city has initialised.
    virtual void AddToRetrofitList(cIVQMNetworkOccupant* piece) = 0;
};
