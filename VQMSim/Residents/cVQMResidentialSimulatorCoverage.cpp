// The school and hospital registry and the coverage maps.
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

void cVQMResidentialSimulator::DoBuildingChanged(cIVQMBuildingOccupant*, bool)
{
    // Registering schools, hospitals and health-affecting buildings comes
    // with the coverage work.
}

void cVQMResidentialSimulator::UpdateCoverageMaps(bool education)
{
    // Only the bookkeeping: the buildings' coverage comes with the coverage
    // work.
    (education ? mnSchoolCoveredPopulation : mnHospitalCoveredPopulation) = 0;
    for (tGrid<uint8>& map : education ? mSchoolCoverageMaps : mHospitalCoverageMaps)
        if (map)
            map->SetTractValues(0);
}
