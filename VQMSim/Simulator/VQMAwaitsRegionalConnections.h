#pragma once

// Whether the open city's utilities wait for its regional city to say that
// the neighbour connections are rebuilt: only a city founded on a region's
// tile has one. A city without starts its cycles when it is initialised.
bool VQMAwaitsRegionalConnections();
