#pragma once
#include "Platform/Main/tests/SavedCityRecords.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

// What the saved city's automata and traffic map records are as the game
// writes them now, for the tests that read a saved city themselves.

// The record versions the city writes now.
constexpr uint16 kAutomatonRecordVersion = 8;
constexpr uint16 kTrafficMapRecordVersion = 7;
constexpr uint16 kAutomataManagerRecordVersion = 6;

// The managers' own versions, written in front of the shared manager record.
inline const std::map<uint32, uint16> kManagerKindVersions = {{cVQMVehicleManager::kCLSID, 3},
                                                              {cVQMWatercraftManager::kCLSID, 6}};

// The versions each automaton kind writes in front of the automaton's own
// record: its own, then each base's down to the automaton.
inline const std::map<uint32, int> kKindVersions = {
    {cVQMTrain::kCLSID, 4},   {cVQMTrainCar::kCLSID, 3},   {cVQMBus::kCLSID, 3},
    {cVQMVehicle::kCLSID, 2}, {cVQMWatercraft::kCLSID, 1},
};

// A saved car's populate layer (a car of the plain vehicle class), read
// back from the end of its record: the vehicle's tail and path history,
// then the traffic automaton's route, path place and piece, its lifespan
// and its layer. A count stands before its entries: the first count that
// fits is taken. None when the record does not read so.
inline std::optional<uint32> SavedCarPopulateLayer(const cSavedCityObjects::Body& body)
{
    constexpr size_t kTailBytes = 32, kHistoryEntryBytes = 12, kRouteCellBytes = 3, kCountBytes = 4;
    constexpr size_t kPathPlaceBytes = 8, kReferenceBytes = 12, kNullReferenceBytes = 8, kLifespanBytes = 1;
    constexpr uint32 kLastLayer = 10;
    cJXMemIStream stream(body.data(), body.size());
    const auto word = [&stream](size_t at)
    {
        uint32 value = 0;
        return stream.SetPosition(at) && stream.GetUint32(value) ? std::optional<uint32>(value)
                                                                 : std::nullopt;
    };
    const auto countAt = [&word](size_t end, size_t entryBytes) -> std::optional<size_t>
    {
        for (size_t count = 0; count * entryBytes + kCountBytes <= end; ++count)
            if (word(end - count * entryBytes - kCountBytes) == count)
                return end - count * entryBytes - kCountBytes;
        return std::nullopt;
    };
    if (body.size() < kTailBytes)
        return std::nullopt;
    const std::optional<size_t> history = countAt(body.size() - kTailBytes, kHistoryEntryBytes);
    const std::optional<size_t> route = history ? countAt(*history, kRouteCellBytes) : std::nullopt;
    if (!route || *route < kPathPlaceBytes + kReferenceBytes + kLifespanBytes + 4)
        return std::nullopt;
    // A reference ends with its class, or with the high half of a null ID.
    const size_t piece = *route - kPathPlaceBytes;
    const size_t reference = word(piece - 4).value_or(0) != 0 ? kReferenceBytes : kNullReferenceBytes;
    const std::optional<uint32> layer = word(piece - reference - kLifespanBytes - 4);
    return layer && *layer >= 1 && *layer <= kLastLayer ? layer : std::nullopt;
}

// The city's one traffic map, read to the end of its record.
inline std::optional<tSavedTrafficMap> SavedTrafficMap(const cSavedCityObjects& objects)
{
    const cSavedCityObjects::Body* body = objects.Single(cVQMTrafficNetworkMap::kClassID);
    if (!body)
        return std::nullopt;
    return ReadSavedTrafficMap(*body);
}

// The manager's automata by kind; each automaton's own record is there and
// of the current version.
inline std::map<uint32, int> SavedKinds(const cSavedCityObjects& objects, uint32 managerClass)
{
    std::map<uint32, int> kinds;
    const cSavedCityObjects::Body* body = objects.Single(managerClass);
    EXPECT_NE(body, nullptr) << std::hex << managerClass;
    if (!body)
        return kinds;
    const std::optional<tSavedAutomataManager> manager = ReadSavedAutomataManager(*body);
    EXPECT_TRUE(manager.has_value()) << std::hex << managerClass;
    if (manager)
    {
        EXPECT_EQ(manager->kindVersion, kManagerKindVersions.at(managerClass)) << std::hex << managerClass;
        EXPECT_EQ(manager->version, kAutomataManagerRecordVersion) << std::hex << managerClass;
    }
    for (const tSavedReference& automaton : manager ? manager->automata : std::vector<tSavedReference>{})
    {
        ++kinds[automaton.classID];
        const cSavedCityObjects::Body* record = objects.Find(automaton);
        const auto prefix = kKindVersions.find(automaton.classID);
        EXPECT_NE(record, nullptr) << "the automaton's object is saved: " << std::hex << automaton.classID;
        if (!record || prefix == kKindVersions.end())
            continue;
        EXPECT_EQ(SavedAutomatonVersion(*record, prefix->second), kAutomatonRecordVersion)
            << std::hex << automaton.classID;
    }
    return kinds;
}
