#pragma once
// The aura's null double sits with the other simulators' null doubles.
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
