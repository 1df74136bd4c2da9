#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <ctime>
#include <optional>

// Low 32 bits of a fast-moving clock, used to seed the generators. It only
// has to differ from run to run.
uint32 JXProcessorClock();

// The wall-clock time every generator's seed is taken from.
std::time_t JXSeedTime();

// Headless runs that must repeat (tests, benchmarks) fix the seed clocks:
// the wall clock at the seconds given, the fast clock at 0. nullopt lets
// both run again.
void JXFixSeedClocks(std::optional<std::time_t> seconds);
