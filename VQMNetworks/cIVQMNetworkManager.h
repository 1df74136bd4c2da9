#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMNetworkOccupant;
class cIVQMNetworkTool;
class cVQMPipeConnectionOccupant;
class cVQMPipeOccupant;

// The city's network manager.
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

    // Null for a type above 12. Without makeNew the type's shared tool, no
    // reference added (null once the city has closed); with it a new,
    // uninitialised tool the caller owns.
    virtual cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) = 0;

    // An old intersection piece, converted once the city has initialised.
    virtual void AddToRetrofitList(cIVQMNetworkOccupant* piece) = 0;

    // The pipe piece or pipe connection in the cell, with a reference; false
    // when there is none.
    virtual bool FindPipeOccupant(int x, int z, cVQMPipeOccupant*& out) = 0;
    virtual bool FindPipeConnectionOccupant(int x, int z, cVQMPipeConnectionOccupant*& out) = 0;
};
