/*
 * Saves a boat as a version number followed by the automaton's own data, reads it back in the same
 * order, and formats a line of live state for debugging.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Windows/WLAccessors.h"

// Stations, plans, towing and timers are rebuilt by the boat's manager and
// its ticks; only the automaton is saved.
bool cVQMWatercraft::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kWatercraftRecordVersion);
    return !stream.GetError() && cVQMAutomaton::Write(stream);
}

bool cVQMWatercraft::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The checks run left to right, so a failed read or a different version stops before the
    // automaton reads any of its data.
    return stream.GetUint16(version) && version == kWatercraftRecordVersion && cVQMAutomaton::Read(stream);
}

const cJXString& cVQMWatercraft::GetDebugExtraText() const
{
    // Without a city the cell is shown as 0, 0.
    int cellX = 0;
    int cellZ = 0;
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(mPosition.x, mPosition.z, cellX, cellZ);
    const cVQMWatercraftManager* manager = WatercraftManager();
    const int terminals = manager ? int(manager->GetFerryTerminals().size()) : 0;
    const int sources = manager ? int(manager->GetMarinaBoats().size()) : 0;
    // The text lives in a member that each call overwrites, so a caller who needs it longer must
    // copy it.
    mDebugExtraText.Sprintf(
        "Tow: %d, (FT,MT): (%d,%d), (Q,D): (%d,%d), Turn: %3.2f, Speed: %3.2f, Cell(%3d,%3d), "
        "Pos(%3.2f,%3.2f,%3.2f), Ornt<%3.2f,%3.2f,%3.2f>",
        mTowedBoat ? 1 : 0, terminals, sources, int(mbQueueing), int(mbDocking), double(mTurn),
        double(mSpeed), cellX, cellZ, double(mPosition.x), double(mPosition.y), double(mPosition.z),
        double(mHeading.x), double(mHeading.y), double(mHeading.z));
    return mDebugExtraText;
}
