#pragma once
#include "VQMAutomata/Controllers/tControllerTemplate.h"

// A generator's template: how many automata an event makes, how often
// events come, how far away and in what groups the automata appear.
struct tGeneratorTemplate : public tControllerTemplate
{
    enum tAmountMode : int32
    {
        // A fixed count, scaled by the time of day, at least one.
        kAmountCount = 0,
        // A share of the building's occupants or served residents.
        kAmountOccupancy = 1,
        // A share of the city's population.
        kAmountPopulation = 2,
    };
    // Minute, hour, day and week of controller time.
    static constexpr uint32 kRateScaleCount = 4;
    static constexpr uint8 kDefaultPriority = 25;

    float amountValue = 0.0f;
    int32 amountMode = kAmountCount;
    // Automata of one group come in runs of a size drawn from this range.
    int32 groupSizeMin = 1;
    int32 groupSizeMax = 1;
    // Events per rate-scale unit.
    float rate = 0.0f;
    uint32 rateScale = 0;
    uint32 event = 0;
    // The chance that an event that is due happens.
    float randomChance = 1.0f;
    // Automata appear between the radius and this distance.
    float maxRadius = 0.0f;
    // Automata the generator makes in its life; 0 for no limit.
    uint32 lifetimeCount = 0;
    uint8 priority = kDefaultPriority;
};
