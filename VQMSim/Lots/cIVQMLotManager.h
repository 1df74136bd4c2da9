#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"

#include <list>

class cIVQMLot;
class cIVQMLotConfiguration;
class cIVQMOccupant;
struct cQ3DVector3;
template <class T> class cIVQMSimGrid;

// The city's lots; answered by the zone developer. Side masks name a lot's
// sides: 1 north (minimum z), 2 east (maximum x), 4 south (maximum z),
// 8 west (minimum x). Lots handed out without a reference stay valid until
// the next call that deletes lots.
class cIVQMLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681905BD;
    // Check results of CanCreateLot and CanCreatePloppedLot; 8 means yes.
    static constexpr int kLotCanBeCreated = 8;

    using LotList = std::list<cJXAutoRefCount<cIVQMLot>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The lot covering the city cell, or null; with originOnly, only when
    // the cell is the lot's location. No reference is added.
    virtual cIVQMLot* GetLot(int x, int z, bool originOnly) = 0;
    // The lot under a world position (metres), or null outside the city.
    virtual cIVQMLot* GetLot(const cQ3DVector3& position) = 0;
    // Replaces out with every lot touching the clamped cell rectangle, once
    // each (with originOnly, those whose location lies inside); the count.
    virtual uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool originOnly) = 0;
    // Appends the lots just outside the lot's sides of the mask that do not
    // overlap it, each once; the number appended.
    virtual uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& out, int sides) = 0;
    // The same for the lot on the cell; 0 when there is none.
    virtual uint32 GetLotsSurroundingLot(int x, int z, LotList& out, int sides) = 0;
    virtual uint32 GetLotsSurroundingRect(const VQMRect<int>& rect, LotList& out, int sides) = 0;
    // The line of terrain vertices along the first side of the mask; out is
    // left alone when the mask names no side.
    virtual void GetVerticesAtEdgeOfLot(const VQMRect<int>& cells, int sides, VQMRect<int>& out) const = 0;
    // The strip of cells just beyond the first side of the mask, along the
    // rectangle; false when the strip would leave the city or the mask names
    // no side.
    virtual bool GetNeighborCellsAtEdgeOfLot(const VQMRect<int>& cells, int sides,
                                             VQMRect<int>& out) const = 0;
    // A lot under a random cell (larger lots more likely); null after 999
    // empty cells.
    virtual cIVQMLot* GetRandomLot() = 0;
    // The lot under the occupant's position, or null.
    virtual cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) = 0;
    // A new iterator over every lot, safe against lots being deleted while
    // it walks; the caller releases it.
    virtual cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() = 0;
    virtual uint32 GetLotCount() = 0;
    // Terrain heights that take a levelled lot's own altitude where one
    // stands; fromLot (may be null) tells which answered.
    virtual float GetLotSavvyTerrainVertexAltitude(int vx, int vz, cIVQMLot* ignore, bool* fromLot) const = 0;
    virtual float GetLotSavvyTerrainAltitude(float x, float z, bool* fromLot) const = 0;
    // The cell must lie inside the city.
    virtual float GetLotSavvyCellAltitude(int x, int z, bool* fromLot) const = 0;
    // The smallest check result over the cells; kLotCanBeCreated when a lot
    // may be made there.
    virtual int CanCreateLot(int x, int z, int width, int depth, bool skipZoneCheck, bool allowWater,
                             cIVQMLotConfiguration* configuration) = 0;
    // Whether the configuration may be placed whole on the rectangle with
    // the facing; kLotCanBeCreated when it may.
    virtual int CanCreatePloppedLot(VQMRect<int> rect, int facing, cIVQMLotConfiguration* configuration) = 0;
    // Checks the cells, then makes a lot facing 0 to 3 (or -1: toward a
    // road). out holds a reference for the caller; false when nothing was
    // made.
    virtual bool CreateLotIfPossible(int x, int z, int width, int depth, int facing, cIVQMLot*& out,
                                     bool skipZoneCheck, bool allowWater,
                                     cIVQMLotConfiguration* configuration) = 0;
    // Makes a lot on the cells (x, z) to (x + width - 1, z + depth - 1)
    // without checks; out holds a reference for the caller.
    virtual bool CreateLot(int x, int z, int width, int depth, int facing, cIVQMLot*& out) = 0;
    virtual void DeleteLot(cIVQMLot* lot) = 0;
    // Deletes every lot touching the cell rectangle.
    virtual void DeleteLots(int x1, int z1, int x2, int z2) = 0;
    // How far a terrain vertex may be moved (metres): 32 m each way beside a
    // lot that has left the empty state, else the largest float.
    virtual void GetLotVertexAltitudeAdjustmentRange(int vx, int vz, float& down, float& up) = 0;
    // Filled by others; no reference is added.
    virtual cIVQMSimGrid<unsigned short>* GetMaximumCapacityGrid() const = 0;
};
