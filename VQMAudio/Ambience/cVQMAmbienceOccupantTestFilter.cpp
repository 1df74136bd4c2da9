/*
 * Runs the test only when the occupant changes; a null occupant answers false without reaching it.
 */
#include "VQMAudio/Ambience/cVQMAmbienceOccupantTestFilter.h"

bool cVQMAmbienceOccupantTestFilter::IsTrueOccupant(cIVQMOccupant* occupant)
{
    if (occupant != mpLastOccupant)
    {
        mbLastAnswer = occupant && mTest(occupant);
        mpLastOccupant = occupant;
    }
    return mbLastAnswer;
}
