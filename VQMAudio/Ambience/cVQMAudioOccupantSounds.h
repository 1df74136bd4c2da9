#pragma once
#include "VQMAudio/Ambience/cVQMAudioAmbienceAlarms.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"

class cIHBMessage2Standard;
class cIHBMessageTarget2;
class cIHBSndSys;
class cIVQM24HourClock;
class cIVQMAmbienceOccupantFilter;
class cIVQMAutomaton;
class cIVQMLot;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cIKZPropertyHolder;

// The sounds of single occupants: a building, prop or automaton whose
// exemplar names a sound plays it at its place, moves it with itself,
// switches it with its lot's condition or its automaton's state and stops
// it when it leaves; alarms sound at set hours. Every sound of an occupant
// is the instance "sound ID + the occupant's identity". Also counts the
// city's dirty industry.
class cVQMAudioOccupantSounds
{
public:
    static constexpr uint32 kPropertyExcluded = 0x029244DB;
    static constexpr uint32 kPropertyLoopSound = 0x6A36AFAC;
    static constexpr uint32 kPropertyInsertSound = 0xC9B93A56;
    static constexpr uint32 kPropertyAlarmTimes = 0x6A36AFAB;
    static constexpr uint32 kPropertyAlarmSound = 0x0A36AFA2;
    static constexpr uint32 kPropertyAlarmLoop = 0x2A53BE13;
    static constexpr uint32 kPropertyGoodConditionLoop = 0xCA19D7CA;
    static constexpr uint32 kPropertyDistressedLoop = 0x0A4C13CB;
    static constexpr uint32 kPropertyPoweredAgainSound = 0x4A4C132E;
    static constexpr uint32 kPropertyCrossingSound = 0xAA87817A;
    static constexpr uint32 kMsgRailwayCrossing = 0x8A878385;

    // None is held: the owner keeps each alive while attached.
    struct tServices
    {
        cIHBSndSys* sounds = nullptr;
        cIVQMAmbienceOccupantFilter* industrial = nullptr;
        cIVQMLotManager* lots = nullptr;
        cIVQMOccupantManager* occupants = nullptr;
        cIVQM24HourClock* clock = nullptr;
        // Told of the automata's events while they sound: the owner, which
        // hands the callbacks back to HandleAutomatonMessage.
        cIHBMessageTarget2* callbacks = nullptr;
    };

    cVQMAudioOccupantSounds();
    void Attach(const tServices& services);

    // An occupant inserted, removed or moved, or a lot's condition changed;
    // false for any other message.
    bool DoOccupantMessage(cIHBMessage2Standard& message);
    // An automaton's callback: data 2 its event, data 3 the event's argument.
    void HandleAutomatonMessage(cIHBMessage2Standard& message);
    void HandleRailwayCrossingMessage(cIHBMessage2Standard& message);

    // The city's buildings, props and automata with alarms, condition
    // sounds or dirty industry, at the city's start.
    void TrackCityOccupants();
    void UpdateAlarms();
    // Stops the alarms' loops and forgets every occupant of the city.
    void CityClosed();

    uint32 GetIndustrialPopulation() const { return mIndustrialPopulation; }
    cVQMAudioAmbienceAlarms& Alarms() { return mAlarms; }

private:
    void HandleInsertOccupant(cIVQMOccupant* occupant);
    void HandleRemoveOccupant(cIVQMOccupant* occupant);
    void HandleMoveOccupant(cIVQMOccupant* occupant);
    void HandleInitOccupant(cIVQMOccupant* occupant);
    static bool InitEach(cIVQMOccupant* occupant, void* sounds);
    void CountIndustry(cIVQMOccupant* occupant, int32 step);
    void AddAlarms(cIVQMOccupant* occupant, cIKZPropertyHolder* holder);
    void UpdateLotOfOccupant(cIVQMOccupant* occupant, cIKZPropertyHolder* holder);
    void UpdateLotOccupantsForConditionChange(cIVQMLot* lot, int32 oldCondition, int32 newCondition);
    void SwitchConditionSounds(cIVQMOccupant* occupant, int32 oldCondition, int32 newCondition);
    void PlayOccupantSound(cIVQMOccupant* occupant, bool start);

    bool AddSound(cIVQMOccupant* occupant, uint32 soundID, bool pauseWithSimulation);
    void RemoveSound(cIVQMOccupant* occupant, uint32 soundID);
    void MoveSound(cIVQMOccupant* occupant, uint32 soundID);
    // The property's sound, when the occupant names one.
    bool StartNamed(cIVQMOccupant* occupant, uint32 property, bool pauseWithSimulation);
    void StopNamed(cIVQMOccupant* occupant, uint32 property);
    void MoveNamed(cIVQMOccupant* occupant, uint32 property);
    bool IsExcluded(cIVQMOccupant* occupant) const;
    float Now() const;

    tServices mServices;
    cVQMAudioObjectInstanceIds mIdentities;
    cVQMAudioAmbienceAlarms mAlarms;
    uint32 mIndustrialPopulation = 0;
};
