#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMSim/Ports/cIVQMPortDeveloper.h"

class cIVQMLot;

// The city's airport developer: its airports are ports (see
// cIVQMPortDeveloper) that share the office workers of the subnetworks they
// serve.
class cIVQMAirportDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEA20548D;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIVQMPortDeveloper* AsIVQMPortDeveloper() = 0;
    // Every airport for size 0, else those of the size.
    virtual uint32 GetNumAirports(cIVQMPortDeveloper::ePortSize size) = 0;
    // Trips and the funded capacity of the lot's airport, trips at most the
    // capacity; false, both 0, for a lot that is no airport.
    virtual bool GetAirportUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity) = 0;
    virtual uint32 GetNumAirportTrips() = 0;
    // The monthly cost of the lot's airport as funded; 0 for other lots.
    virtual int64 GetMaintenanceCost(cIVQMLot* lot) = 0;
};
