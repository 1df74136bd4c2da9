#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cITRNTerrainMap;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMFlammabilitySimulator;
class cIVQMLandValueSimulator;
class cIVQMLandfillDeveloper;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMPlumbingSimulator;
class cIVQMPollutionSimulator;
class cIVQMPowerSimulator;
class cIVQMTrafficNetworkMap;
class cIVQMTrafficSimulator;
class cIVQMZoneManager;

// The developer's figures that the debug query shows instead of a
// building's tip: the building's own, its lot's population and demand, and
// its cell's. Each appends to the text it is given.
class cVQMQueryDebugTexts
{
public:
    // What the texts read of the city; null ones are absent.
    struct Sources
    {
        cIVQMBuildingDevelopmentSimulator* development = nullptr;
        cIVQMLotManager* lots = nullptr;
        cIVQMPowerSimulator* power = nullptr;
        cIVQMPlumbingSimulator* plumbing = nullptr;
        cIVQMPollutionSimulator* pollution = nullptr;
        cIVQMLandValueSimulator* landValue = nullptr;
        cIVQMFlammabilitySimulator* flammability = nullptr;
        cIVQMLandfillDeveloper* landfill = nullptr;
        cITRNTerrainMap* terrain = nullptr;
        cIVQMZoneManager* zones = nullptr;
        cIVQMTrafficSimulator* traffic = nullptr;
        cIVQMTrafficNetworkMap* networks = nullptr;
    };

    // The capacity kinds of the pollution simulator that a building may
    // have, with the property of each kind's maximum.
    static constexpr uint32 kIncineratorCapacity = 0xA8EBCF0C;
    static constexpr uint32 kWasteToEnergyCapacity = 0x48EBD0B1;
    static constexpr uint32 kWaterTreatmentCapacity = 0xC8EBD131;
    static constexpr uint32 kIncineratorMaximum = 0xA8FCDBA8;
    static constexpr uint32 kWasteToEnergyMaximum = 0x28FCDBB0;
    static constexpr uint32 kWaterTreatmentMaximum = 0x08FCDB69;
    static constexpr uint32 kMaxPowerGenerated = 0x08FD1613;
    static constexpr uint32 kWaterConsumed = 0xC8ED2D84;
    static constexpr uint32 kWaterProduced = 0x88ED3303;
    static constexpr uint32 kAgeDegradation = 0xC910B4CF;

    static Sources CitySources();

    explicit cVQMQueryDebugTexts(const Sources& sources);

    void DescribeBuilding(cIVQMOccupant* occupant, cIHBString& text) const;
    void DescribePopulation(int x, int z, cIHBString& text) const;
    void DescribeDemand(int x, int z, cIHBString& text) const;
    // The position in metres; its cell's figures.
    void DescribeCell(int32 zoneType, const float* position, cIHBString& text) const;

    // The label of a growth developer type; empty for others.
    static const char* DeveloperLabel(uint32 developerType);
    // Used over capacity in whole percent; 0 for no capacity.
    static int32 UsedPercent(uint64 used, uint64 capacity);

private:
    void DescribeProfile(cIVQMOccupant* occupant, cIHBString& text) const;
    void DescribePower(cIVQMOccupant* occupant, cIHBString& text) const;
    void DescribeGarbage(cIVQMOccupant* occupant, cIHBString& text) const;
    void DescribeWater(cIVQMOccupant* occupant, cIHBString& text) const;
    void DescribeLandfill(cIHBString& text) const;
    void DescribeTraffic(int x, int z, cIHBString& text) const;
    void DescribeLotTrips(int x, int z, cIHBString& text) const;

    Sources mSources;
};
