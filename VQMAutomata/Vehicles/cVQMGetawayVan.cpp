/*
 * Sends a getaway van out of town once its set-up has run, with one of two models picked by
 * weighing the police power of its cell against the crime there. The pick is made in PostInit and
 * is not part of the record, which holds the vehicle's data and two constant values.
 */
#include "VQMAutomata/Vehicles/cVQMGetawayVan.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Vehicles/VQMSkipTownWithModel.h"
#include "VQMAutomata/Vehicles/VQMVehicleKindRecord.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"

namespace
{
constexpr float kVanGridCellSide = 16.0f;
// A draw over the whole uint32 range falls below this just under half the time.
constexpr uint32 kVanCoinLimit = 0x7FFFFFFF;
} // namespace

bool cVQMGetawayVan::Write(cIHBOStream& stream) const
{
    if (!VQMWriteVehicleKindRecord(stream, kRecordVersion, *this))
        return false;
    cVQMAutomatonFieldWriter writer(stream);
    // Read steps over these two values by type, so both sides must keep a bool and then an int32,
    // or whatever follows in the stream would be read from the wrong place.
    writer(false);
    writer(int32(0));
    return !stream.GetError();
}

bool cVQMGetawayVan::Read(cIHBIStream& stream)
{
    if (!VQMReadVehicleKindRecord(stream, kRecordVersion, *this))
        return false;
    cVQMAutomatonFieldReader reader(stream);
    bool ignoredFlag = false;
    int32 ignoredWord = 0;
    reader(ignoredFlag);
    reader(ignoredWord);
    return true;
}

bool cVQMGetawayVan::PostInit()
{
    cVQMVehicle::PostInit();
    VQMSkipTownWithModel(*this, CrimeOutweighsPolice() ? kModelCrimeWins : kModelPoliceWin);
    return true;
}

bool cVQMGetawayVan::CrimeOutweighsPolice() const
{
    // The van a situation chases always looks the part.
    cIVQMCitySituationManager* situations = WL::spCity ? WL::spCity->GetCitySituationManager() : nullptr;
    // The target is tested for null first, so that having no target can never count as a match.
    if (situations && situations->GetCurrentTarget() && situations->GetCurrentTarget() == AsOccupant())
        return true;
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    cIVQMSimGrid<uint8>* policeGrid = police ? police->GetPolicePowerGrid() : nullptr;
    cIVQMSimGrid<uint8>* crimeGrid = crime ? crime->GetCrimeGrid() : nullptr;
    // Metres become a cell by division and truncation: x 40 gives 2.5 and so cell 2.
    const int32 cellX = int32(mPosition.x / kVanGridCellSide);
    const int32 cellZ = int32(mPosition.z / kVanGridCellSide);
    // The bounds are checked before either grid is read. A tie goes to crime: police 80 against
    // crime 80 is true, 81 against 80 is false.
    if (policeGrid && crimeGrid && WL::spCity && WL::spCity->CellIsInBounds(cellX, cellZ))
        return policeGrid->GetCellValue(cellX, cellZ) <= crimeGrid->GetCellValue(cellX, cellZ);
    return sRandom.RandomUint32Uniform() < kVanCoinLimit;
}
