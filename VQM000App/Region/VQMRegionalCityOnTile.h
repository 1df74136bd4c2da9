#pragma once
#include "VQM000App/City/cIVQMRegion.h"

class cJXString;

// A new city's summary on a tile of a region, as founding a city there
// makes it: of the tile's size, in its place, named as a new city.

// "New City", from the game's texts when they have it.
cJXString VQMNewCityName();
// The holder of the city on the tile; with create, a new city is put there
// when none stands on it. Null when none stands there and none was put.
cIVQMRegion::tCityHolder* VQMGetOrCreateRegionalCity(cIVQMRegion& region, const cIVQMRegion::cLocation& tile,
                                                     bool create);
// A new city on the region's first free tile of the smallest size; null
// when every tile holds a city.
cIVQMRegion::tCityHolder* VQMCreateRegionalCityOnAFreeTile(cIVQMRegion& region);
