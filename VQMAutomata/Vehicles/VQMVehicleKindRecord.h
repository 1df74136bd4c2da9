#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// A vehicle kind's record: its own version word, then the vehicle's record.
inline bool VQMWriteVehicleKindRecord(cIHBOStream& stream, uint16 version, const cVQMVehicle& vehicle)
{
    stream.SetUint16(version);
    return vehicle.cVQMVehicle::Write(stream);
}

// Refused unless the version is the kind's own and the vehicle's record
// reads.
inline bool VQMReadVehicleKindRecord(cIHBIStream& stream, uint16 version, cVQMVehicle& vehicle)
{
    uint16 saved = 0;
    return stream.GetUint16(saved) && saved == version && vehicle.cVQMVehicle::Read(stream);
}
