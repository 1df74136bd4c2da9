#pragma once
// The budget's null double sits with the other simulators' null doubles.
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
