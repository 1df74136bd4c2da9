#pragma once
#include "Platform/Main/tests/SavedCityRecords.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

#include <map>
#include <optional>

// What the saved city's automata and traffic map records are as the game
// writes them now, for the tests that read a saved city themselves.

// The record versions the city writes now.
constexpr uint16 kAutomatonRecordVersion = 8;
constexpr uint16 kTrafficMapRecordVersion = 7;

// The versions each automaton kind writes in front of the automaton's own
// record: its own, then each base's down to the automaton.
inline const std::map<uint32, int> kKindVersions = {
    {cVQMTrain::kCLSID, 4},   {cVQMTrainCar::kCLSID, 3},   {cVQMBus::kCLSID, 3},
    {cVQMVehicle::kCLSID, 2}, {cVQMWatercraft::kCLSID, 1},
};

// The city's one traffic map, read to the end of its record.
inline std::optional<tSavedTrafficMap> SavedTrafficMap(const cSavedCityObjects& objects)
{
    const cSavedCityObjects::Body* body = objects.Single(cVQMTrafficNetworkMap::kClassID);
    if (!body)
        return std::nullopt;
    return ReadSavedTrafficMap(*body);
}
