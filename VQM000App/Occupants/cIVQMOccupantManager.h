#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMOccupant;
class cIVQMOccupantFilter;

// The city's spatial index of occupants: every placed occupant is filed
// under the 64 m world cells (0 to 191 on each axis, covering -4096 to
// 8192 m) its bounding box covers. Cells are world cells unless a name says
// otherwise; "standard city cells" are the city's 16 m cells and
// "occupant-manager cells" world cells counted from the city's corner.
//
// Every occupant handed out through an out pointer, a list or a callback
// carries one added reference: the caller releases an out occupant, gives a
// list back with ReleaseOccupantList, and the manager drops a callback's
// after the callback. A null corner takes the operation's default. The type
// forms share one filter inside the manager, so they must not run on two
// threads at once; the filter forms may.
class cIVQMOccupantManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6BB8334;

    using IterateCallback = bool (*)(cIVQMOccupant* occupant, void* data);

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Sizes the index to the city, in metres; refused once initialised.
    virtual bool SetCitySize(float width, float depth) = 0;

    virtual void GetOccupantManagerCellSizes(float& x, float& z) const = 0;
    virtual void GetWorldCellCount(int& x, int& z) const = 0;
    virtual void GetOccupantManagerCellCount(int& x, int& z) const = 0;
    // The city's own world cells, both corners inclusive.
    virtual void GetOccupantManagerCellBounds(int& x1, int& z1, int& x2, int& z2) const = 0;
    virtual void WorldCellToOccupantManagerCell(int x, int z, int& ox, int& oz) const = 0;
    virtual void OccupantManagerCellToWorldCell(int x, int z, int& wx, int& wz) const = 0;
    virtual void WorldCellToStandardCityCell(int x, int z, int& cx, int& cz) const = 0;
    virtual void StandardCityCellToWorldCell(int x, int z, int& wx, int& wz) const = 0;
    virtual void WorldCellToPosition(int x, int z, float& px, float& pz) const = 0;
    virtual void PositionToWorldCell(float px, float pz, int& x, int& z) const = 0;
    virtual void OccupantManagerCellToPosition(int x, int z, float& px, float& pz) const = 0;
    virtual void PositionToOccupantManagerCell(float px, float pz, int& x, int& z) const = 0;
    virtual void StandardCityCellToPosition(int x, int z, float& px, float& pz) const = 0;
    virtual void PositionToStandardCityCell(float px, float pz, int& x, int& z) const = 0;

    // Files the occupant (initialising it) and posts "inserted" with extra.
    // Refused for an occupant already filed, one without a property holder,
    // and one whose box leaves the grid.
    virtual bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) = 0;
    // Unfiles the occupant, posting "removed" with extra, and shuts it down
    // when asked (also when it was not filed). True when it was unfiled.
    virtual bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) = 0;
    // Every occupant of exactly this type.
    virtual bool RemoveOccupants(int type, bool shutdown, uint32 extra) = 0;
    // Every occupant the filter includes; a null filter removes everything.
    virtual bool RemoveOccupants(cIVQMOccupantFilter* filter, bool shutdown, uint32 extra) = 0;
    // Refiles a filed occupant after its box changed; notify posts "moved".
    virtual bool MoveOccupant(cIVQMOccupant* occupant, bool notify) = 0;
    virtual bool IsCellEmpty(int x, int z) const = 0;
    // The up to eight neighbours of (x, z) inside the grid.
    virtual void GetBoundingCells(int x, int z, int cells[][2], int& count) = 0;
    // Whether the occupant is filed where its box says; with searchAll the
    // whole grid is searched and the cell found written to the outputs.
    virtual bool FindOccupant(cIVQMOccupant* occupant, bool searchAll, int* x, int* z) = 0;

    // The first occupant at a point: min.x <= x < max.x, min.z <= z < max.z.
    virtual bool GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z, uint32 type) = 0;
    virtual bool GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z,
                                            cIVQMOccupantFilter* filter) = 0;
    // The first occupant filed in world cell (x, z), with no geometric test.
    virtual bool GetFirstOccupant(cIVQMOccupant*& out, int x, int z, uint32 type) = 0;
    virtual bool GetFirstOccupant(cIVQMOccupant*& out, int x, int z, cIVQMOccupantFilter* filter) = 0;
    // The first occupant reaching more than 0.1 m into a 16 m city cell.
    virtual bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz, uint32 type) = 0;
    virtual bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz,
                                                    cIVQMOccupantFilter* filter) = 0;
    // Corners are (x, z) city cells, both inclusive.
    virtual bool GetFirstOccupantByStandardCityCells(cIVQMOccupant*& out, int const* min, int const* max,
                                                     uint32 type) = 0;
    virtual bool GetFirstOccupantByStandardCityCells(cIVQMOccupant*& out, int const* min, int const* max,
                                                     cIVQMOccupantFilter* filter) = 0;

    // Appends every occupant whose box overlaps the (x, y, z) box strictly,
    // each once, at most maxCount of them. Type 0 means every type.
    virtual bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                                    uint32 type, uint32 maxCount) = 0;
    virtual bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                                    cIVQMOccupantFilter* filter, uint32 maxCount) = 0;
    // Corners are (x, z) world cells; no geometric test.
    virtual bool GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>& list, int const* min,
                                                    int const* max, uint32 type, uint32 maxCount) = 0;
    virtual bool GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>& list, int const* min,
                                                    int const* max, cIVQMOccupantFilter* filter,
                                                    uint32 maxCount) = 0;
    // Corners are (x, z) city cells, both inclusive.
    virtual bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                                 uint32 type, uint32 maxCount) = 0;
    virtual bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                                 cIVQMOccupantFilter* filter, uint32 maxCount) = 0;

    // Calls fn for each occupant overlapping the box until it returns false.
    // The manager's lock is not held while fn runs. Both corners are needed.
    virtual bool IterateOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const* max,
                                        uint32 type) = 0;
    virtual bool IterateOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const* max,
                                        cIVQMOccupantFilter* filter) = 0;
    // As the filter form above, but each occupant is lent: no reference is
    // added and the pointer is good only while fn runs, which saves the
    // reference traffic of a walk that keeps nothing. The manager's lock is
    // held while fn runs: fn may query the manager on the same thread. If fn
    // inserts, moves or removes an occupant, the walk stops there and the
    // call answers false; a caller that changes the city walks with the
    // reference-taking form.
    virtual bool LendOccupantsByBBox(IterateCallback fn, void* data, float const* min, float const* max,
                                     cIVQMOccupantFilter* filter) = 0;
    // Corners are triples (x, ignored, z) of world cells. The manager's lock
    // is held while fn runs: fn may call the manager on the same thread.
    virtual bool IterateOccupants(IterateCallback fn, void* data, int const* min, int const* max,
                                  uint32 type) = 0;
    virtual bool IterateOccupants(IterateCallback fn, void* data, int const* min, int const* max,
                                  cIVQMOccupantFilter* filter) = 0;
    // Corners are (x, z) city cells; the filter form comes first here.
    virtual bool IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min,
                                                    int const* max, cIVQMOccupantFilter* filter) = 0;
    virtual bool IterateOccupantsByStandardCityCell(IterateCallback fn, void* data, int const* min,
                                                    int const* max, uint32 type) = 0;

    // Releases every occupant of the list and empties it.
    virtual void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) = 0;
};
