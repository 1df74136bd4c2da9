#pragma once
// The null grid sits with the simulators' null doubles.
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
