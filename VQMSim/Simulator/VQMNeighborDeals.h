#pragma once
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

class cIHBMessage2;

// What the utility simulators share about their deals with the neighbours:
// each commodity comes as a pair of deal types, this city buying and this
// city selling.

// The deals of the type; none without a neighbours simulator.
cIVQMNeighborsSimulator::tDealList VQMFindDeals(cIVQMNeighborsSimulator* neighbors, uint32 dealType);
// A cycle starts with nothing used of either kind of deal.
void VQMClearDealsUsed(cIVQMNeighborsSimulator* neighbors, uint32 buyType);
// At a cycle's end every sale a buyer did not get in full is flagged over
// capacity, and the neighbours simulator weighs its deals again.
void VQMFlagUnservedSales(cIVQMNeighborsSimulator* neighbors, uint32 sellType);
// True for the commodity-supply message a changed deal of the pair sends
// (data 1 is 0; a simulator's own end-of-cycle message carries its
// commodity there).
bool VQMIsDealSupplyChange(cIHBMessage2* message, uint32 buyType);
// What is left of the deal this cycle.
int32 VQMDealAmountLeft(const cIVQMNeighborDeal& deal);
