#pragma once
// The crime null double sits with the other simulators' null doubles.
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
