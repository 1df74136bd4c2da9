/*
 * Answers the populate calls with fixed values and leaves the manager, the pieces and the tile
 * info unchanged. The void calls do nothing, and the others report failure or absence, except
 * PopulateCrimeLayer, which reports true.
 */
#include "VQMAutomata/cVQMTrafficAutomataManager.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"

// The population of the visible network; nothing is peopled yet.

void cVQMTrafficAutomataManager::PopulateVisibleArea(float) {}

// The two overloads differ in parameter count, seven here and five below, so the number of
// arguments picks between them.
void cVQMTrafficAutomataManager::PopulateNetworkOccupant(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32,
                                                         int, int, float, double)
{
}

void cVQMTrafficAutomataManager::PopulateNetworkOccupant(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, int,
                                                         int, float)
{
}

bool cVQMTrafficAutomataManager::MaybeSpawnAutomaton(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32,
                                                     uint8, uint8, float, double, float)
{
    // False whatever the density and probability arguments are, and SpawnAutomaton is not called
    // from here.
    return false;
}

void cVQMTrafficAutomataManager::SpawnAutomaton(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32, uint8,
                                                uint8, float)
{
}

void cVQMTrafficAutomataManager::RecallAutomatonFromNetwork(tVQMTrafficTileInfo*, uint32) {}

bool cVQMTrafficAutomataManager::IsOffscreenEntryEdge(tVQMTrafficTileInfo*, int, int, uint8)
{
    return false;
}

bool cVQMTrafficAutomataManager::PopulateCrimeLayer(float)
{
    // True although nothing was placed, so the result does not tell a caller that the layer gained
    // automata.
    return true;
}

bool cVQMTrafficAutomataManager::PopulateNetworkOccupantForCrimeLayer(cIVQMNetworkOccupant*,
                                                                      tVQMTrafficTileInfo*, uint32, uint32,
                                                                      float)
{
    return false;
}

int32 cVQMTrafficAutomataManager::ChooseNetworkTypeForPathType(cIVQMNetworkOccupant*, uint32)
{
    // The signed return type lets -1 stand apart from values of zero and up.
    return -1;
}

bool cVQMTrafficAutomataManager::IsLayerVisible(uint32)
{
    return false;
}

bool cVQMTrafficAutomataManager::ChooseRandomModel(uint32, cIVQMNetworkOccupant*, uint32,
                                                   cHBPersistResourceKey&)
{
    // The key is left as the caller passed it, so it holds no chosen model after false.
    return false;
}
