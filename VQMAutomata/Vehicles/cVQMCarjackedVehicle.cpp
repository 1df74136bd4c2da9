/*
 * Starts a stolen car's escape as soon as the vehicle's own set-up has run, first the flight and
 * its model, then the sound, and saves the vehicle's record under this kind's version word.
 */
#include "VQMAutomata/Vehicles/cVQMCarjackedVehicle.h"

#include "VQMAutomata/Vehicles/VQMSkipTownWithModel.h"
#include "VQMAutomata/Vehicles/VQMVehicleKindRecord.h"

bool cVQMCarjackedVehicle::Write(cIHBOStream& stream) const
{
    return VQMWriteVehicleKindRecord(stream, kRecordVersion, *this);
}

bool cVQMCarjackedVehicle::Read(cIHBIStream& stream)
{
    return VQMReadVehicleKindRecord(stream, kRecordVersion, *this);
}

bool cVQMCarjackedVehicle::PostInit()
{
    cVQMVehicle::PostInit();
    VQMSkipTownWithModel(*this, kModelInstance);
    StartSFX(kEscapeSound);
    return true;
}
