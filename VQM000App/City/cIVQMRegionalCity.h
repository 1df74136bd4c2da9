#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;
class cIVQMCity;
class VQMPercentage;

// The summary of one city tile of a region, as the region view shows it
// without loading the city. It answers cIHBSerializable: its saved form
// begins with its own uint16 version, and reading refuses a bad record.
class cIVQMRegionalCity : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69D2BE1D;
    // The class the class registry makes regional cities of.
    static constexpr uint32 kCLSID = 0x6A037C24;

    virtual bool Init() = 0;
    // Before a summary read from a city's file takes this one's place.
    virtual bool Shutdown() = 0;
    // In region tiles.
    virtual void GetPosition(int& x, int& z) = 0;
    virtual void GetCitySize(int& width, int& height) = 0;
    // Gives a new city on this tile its size, position and names.
    virtual bool SetupCity(cIVQMCity* city) = 0;
    // 0 for none.
    virtual uint32 GetCitySerialNumber() = 0;
    virtual void GetCitySaveFilePath(cIHBString& out) = 0;
    // The population of a demand key as extrapolated since the city was
    // last saved, else as saved; 0 for a key without a value.
    virtual int32 GetExtrapolatedPopulation(uint32 key) = 0;
    // The population of a demand key as saved; 0 for a key without a value.
    virtual int32 GetPopulation(uint32 key) = 0;
    // Adds to the extrapolated population of a demand key.
    virtual void ExtrapolateGrowth(uint32 key, float amount) = 0;
    // How much of a developer type the city can still take in; at least 0.
    virtual int32 GetAllowableExtrapolation(uint32 developerType) = 0;
    // The city's tax rate for a developer type, in percent.
    virtual float GetTaxRate(uint32 developerType) = 0;
    virtual VQMPercentage& GetWorkforcePercentage() = 0;

protected:
    ~cIVQMRegionalCity() override = default;
};
