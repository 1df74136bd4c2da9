#pragma once
#include "VQM000App/Occupants/cIVQMOccupantManager.h"

// An occupant manager that files nothing and finds nothing, for stand-ins
// that answer the manager's interface but watch only its life.
class cNullVQMOccupantManager : public cIVQMOccupantManager
{
public:
    // This and the other conversions leave their reference parameters as they were. A caller that
    // reads them afterwards gets its own earlier values, so they need a value before the call.
    void GetOccupantManagerCellSizes(float&, float&) const override {}
    void GetWorldCellCount(int&, int&) const override {}
    void GetOccupantManagerCellCount(int&, int&) const override {}
    void GetOccupantManagerCellBounds(int&, int&, int&, int&) const override {}
    void WorldCellToOccupantManagerCell(int, int, int&, int&) const override {}
    void OccupantManagerCellToWorldCell(int, int, int&, int&) const override {}
    void WorldCellToStandardCityCell(int, int, int&, int&) const override {}
    void StandardCityCellToWorldCell(int, int, int&, int&) const override {}
    void WorldCellToPosition(int, int, float&, float&) const override {}
    void PositionToWorldCell(float, float, int&, int&) const override {}
    void OccupantManagerCellToPosition(int, int, float&, float&) const override {}
    void PositionToOccupantManagerCell(float, float, int&, int&) const override {}
    void StandardCityCellToPosition(int, int, float&, float&) const override {}
    void PositionToStandardCityCell(float, float, int&, int&) const override {}
    // False tells the caller that the occupant was not filed. No reference to it is taken, so
    // there is none to give back later.
    bool InsertOccupant(cIVQMOccupant*, uint32) override { return false; }
    // False because an occupant that was never filed cannot be taken out. The bulk forms below
    // answer true instead: removing whatever matches succeeds even when nothing does.
    bool RemoveOccupant(cIVQMOccupant*, bool, uint32) override { return false; }
    bool RemoveOccupants(int, bool, uint32) override { return true; }
    bool RemoveOccupants(cIVQMOccupantFilter*, bool, uint32) override { return true; }
    bool MoveOccupant(cIVQMOccupant*, bool) override { return false; }
    // Agrees with the searches below, which find nothing in any cell. The coordinates are not
    // checked, so a cell outside the world is empty too.
    bool IsCellEmpty(int, int) const override { return true; }
    // The array is left unwritten, so the zero count is what keeps a caller from reading its rows.
    void GetBoundingCells(int, int, int[][2], int& count) override { count = 0; }
    // The two int outputs are not written, and after false they hold nothing to read.
    bool FindOccupant(cIVQMOccupant*, bool, int*, int*) override { return false; }
    // The occupant pointer is not set to null here, nor in the other GetFirstOccupant forms.
    // Callers must go by the result and not by the pointer.
    bool GetFirstOccupantByPosition(cIVQMOccupant*&, float, float, uint32) override { return false; }
    bool GetFirstOccupantByPosition(cIVQMOccupant*&, float, float, cIVQMOccupantFilter*) override
    {
        return false;
    }
    bool GetFirstOccupant(cIVQMOccupant*&, int, int, uint32) override { return false; }
    bool GetFirstOccupant(cIVQMOccupant*&, int, int, cIVQMOccupantFilter*) override { return false; }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*&, int, int, uint32) override { return false; }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*&, int, int, cIVQMOccupantFilter*) override
    {
        return false;
    }
    bool GetFirstOccupantByStandardCityCells(cIVQMOccupant*&, int const*, int const*, uint32) override
    {
        return false;
    }
    bool GetFirstOccupantByStandardCityCells(cIVQMOccupant*&, int const*, int const*,
                                             cIVQMOccupantFilter*) override
    {
        return false;
    }
    // True means the search ran, not that it found something. The list is not cleared either, so
    // entries the caller already had in it stay. The other list searches below behave alike.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>&, float const*, float const*, uint32, uint32) override
    {
        return true;
    }
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>&, float const*, float const*, cIVQMOccupantFilter*,
                            uint32) override
    {
        return true;
    }
    bool GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>&, int const*, int const*, uint32,
                                            uint32) override
    {
        return true;
    }
    bool GetOccupantsByOccupantManagerCells(ilist<cIVQMOccupant*>&, int const*, int const*,
                                            cIVQMOccupantFilter*, uint32) override
    {
        return true;
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>&, int const*, int const*, uint32,
                                         uint32) override
    {
        return true;
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>&, int const*, int const*, cIVQMOccupantFilter*,
                                         uint32) override
    {
        return true;
    }
    // The callback is never called, so whatever the caller gathers through the void pointer stays
    // as it was. The result is still true, as for a walk that reached its end without being
    // stopped.
    bool IterateOccupantsByBBox(IterateCallback, void*, float const*, float const*, uint32) override
    {
        return true;
    }
    bool IterateOccupantsByBBox(IterateCallback, void*, float const*, float const*,
                                cIVQMOccupantFilter*) override
    {
        return true;
    }
    bool LendOccupantsByBBox(IterateCallback, void*, float const*, float const*,
                             cIVQMOccupantFilter*) override
    {
        return true;
    }
    bool IterateOccupants(IterateCallback, void*, int const*, int const*, uint32) override { return true; }
    bool IterateOccupants(IterateCallback, void*, int const*, int const*, cIVQMOccupantFilter*) override
    {
        return true;
    }
    bool IterateOccupantsByStandardCityCell(IterateCallback, void*, int const*, int const*,
                                            cIVQMOccupantFilter*) override
    {
        return true;
    }
    bool IterateOccupantsByStandardCityCell(IterateCallback, void*, int const*, int const*, uint32) override
    {
        return true;
    }
    // The searches above add nothing, so there is nothing to give back. A list filled by other
    // means keeps its entries and whatever references they carry.
    void ReleaseOccupantList(ilist<cIVQMOccupant*>&) override {}
};
