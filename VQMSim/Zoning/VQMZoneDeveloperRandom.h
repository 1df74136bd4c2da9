#pragma once
#include "HBFrame/Jaxell/Types/cJXRandom.h"

// The zone developer's one generator: random lot facings and the random lot
// draw. Seeded from the local time when first used; tests seed it anew.
cJXRandom& ZoneDeveloperRandom();
