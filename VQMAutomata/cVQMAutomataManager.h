#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "VQMAutomata/cVQMAutomataTuningParams.h"

class cIKZPropertyHolder;
class cIVQMAutomataManager;

// What all automata managers share: the tuning record and the speed
// modifier of the simulation. The managers themselves build on it.
class cVQMAutomataManager
{
public:
    static constexpr uint32 kTuningExemplarType = 0x6534284A;
    static constexpr uint32 kTuningExemplarGroup = 0xA998D30B;
    static constexpr uint32 kTuningExemplarInstance = 1;

    static cVQMAutomataTuningParams sTuningParams;
    static float sfSimSpeedModifier;
    static bool sbSimSpeedPaused;

    // Fills the record from the tuning exemplar; nothing without a resource
    // manager or the exemplar.
    static void ReadTuningParameters();
    static void ReadTuningClock(const cIKZPropertyHolder& holder, uint32 property, uint32 layer);
    static void ReadSpawnRecallParameters(const cIKZPropertyHolder& holder, uint32 property,
                                          cVQMAutomataTuningParams::eNetworkType type);
    // The time-of-day multiplier of a population layer from the city's
    // clock; 1.0 without one.
    static float GetClockMultiplier(uint32 layer);
    // The first of the city's vehicle, pedestrian, aircraft and watercraft
    // managers that makes automata of the group; null, logged, when none.
    static cIVQMAutomataManager* GetAutomataManagerForGroup(uint32 group);
    // Recomputes the modifier and the paused flag; answers paused.
    static bool CalculateSimSpeedModifier();
};
