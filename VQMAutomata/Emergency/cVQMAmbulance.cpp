/*
 * Saves and loads the ambulance as its own version number in front of the emergency vehicle's
 * record, adding no other fields.
 */
#include "VQMAutomata/Emergency/cVQMAmbulance.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

bool cVQMAmbulance::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kAmbulanceRecordVersion);
    return !stream.GetError() && cVQMEmergencyVehicle::Write(stream);
}

bool cVQMAmbulance::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kAmbulanceRecordVersion &&
           cVQMEmergencyVehicle::Read(stream);
}
