#include "VQMNetworks/cVQMNetworkTool.h"

// Bridges come with later parts of the tool: until then a drag finds no
// bridge and refuses nothing for its sake.

void cVQMNetworkTool::InsertBridgePieces(std::list<cIVQMNetworkOccupant*>*) {}
