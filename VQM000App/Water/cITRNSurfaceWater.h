#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"

class cIVQMLot;
template <class T> class cIVQMSimGrid;

// The water lying on the city's terrain, one record per terrain vertex, and
// what boats need of it: navigable cells and bodies of water. Positions off
// the grid answer as dry land.
class cITRNSurfaceWater : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB8DA759;

    // Water types of GetWaterType.
    static constexpr int kWaterTypeDry = 0;
    static constexpr int kWaterTypeLake = 2; // above the sea level
    static constexpr int kWaterTypeSea = 3;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual float GetWaterDepthAtVertex(int index) const = 0;
    // The smallest depth of the cell's four corners, at least 0.
    virtual float GetWaterDepthForCell(int x, int z) const = 0;
    // Every cell within radius of (x, z) is in the city, deep enough, clear
    // of low bridges and power poles, and on no lot but the given one.
    virtual bool IsNavigable(int x, int z, int radius, cIVQMLot* lot) const = 0;
    virtual bool IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const = 0;
    // Per cell: 0 where not navigable, k for the k-th body of water found.
    // No reference added.
    virtual cIVQMSimGrid<unsigned short>* GetBodyOfWaterMap() const = 0;
    // The water level that vertex (x, z) and its wet neighbours would spill over.
    virtual float AltitudeAtWhichFloodingWillOccur(int x, int z) const = 0;
    virtual cQ3DVector3 GetWaterVelocity(int x, int z) const = 0;
    virtual int GetWaterType(int x, int z) const = 0;
    // Deeper than 5 m at every corner of the cell.
    virtual bool HasDraftClearance(int x, int z) const = 0;
};
