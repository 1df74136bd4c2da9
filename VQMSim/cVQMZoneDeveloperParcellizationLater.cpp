#include "VQMSim/cVQMZoneDeveloper.h"

// The layout of zoned cells into lots comes with the zoning layouts; until
// then zoned cells stay without lots and the growth sees no new land.
void cVQMZoneDeveloper::DoParcellization(const VQMCellRegion<int>&, int32, bool) {}
