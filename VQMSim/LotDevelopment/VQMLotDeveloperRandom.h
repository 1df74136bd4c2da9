#pragma once
#include "HBFrame/Jaxell/Types/cJXRandom.h"

// The lot developer's generator, shared by its random choices and seeded
// from the local time once per program; tests seed it.
cJXRandom& LotDeveloperRandom();
