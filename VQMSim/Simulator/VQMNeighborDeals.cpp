/*
 * Keeps the books of neighbour deals over a simulator's cycle. The used amounts are cleared first,
 * the simulator then records what it delivers, and the sales are flagged last from what is left.
 * Flagging before the deliveries are recorded would mark every sale with a positive amount.
 */
#include "VQMSim/Simulator/VQMNeighborDeals.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

cIVQMNeighborsSimulator::tDealList VQMFindDeals(cIVQMNeighborsSimulator* neighbors, uint32 dealType)
{
    cIVQMNeighborsSimulator::tDealList deals;
    if (neighbors)
        neighbors->FindDeals(dealType, deals);
    return deals;
}

void VQMClearDealsUsed(cIVQMNeighborsSimulator* neighbors, uint32 buyType)
{
    for (uint32 type : {buyType, cIVQMNeighborDeal::MirroredType(buyType)})
        for (cIVQMNeighborDeal* deal : VQMFindDeals(neighbors, type))
            deal->SetAmountUsed(0);
}

void VQMFlagUnservedSales(cIVQMNeighborsSimulator* neighbors, uint32 sellType)
{
    // The lookup copes with a null simulator, but the call after the loop does not.
    if (!neighbors)
        return;
    for (cIVQMNeighborDeal* deal : VQMFindDeals(neighbors, sellType))
        if (VQMDealAmountLeft(*deal) > 0)
            deal->SetFlags(cIVQMNeighborDeal::kOverCapacity, true);
    neighbors->MarkDealsDirty();
}

bool VQMIsDealSupplyChange(cIHBMessage2* message, uint32 buyType)
{
    // Every commodity-supply message is a standard one.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    if (!standard || standard->GetData1() != 0)
        return false;
    // Yields null when the message carries no object or one that is not a deal, and the answer is
    // then false.
    const auto deal = VQMSimNumbers::Face<cIVQMNeighborDeal>(standard->GetIHBUnknown());
    return deal &&
           (deal->GetType() == buyType || deal->GetType() == cIVQMNeighborDeal::MirroredType(buyType));
}

int32 VQMDealAmountLeft(const cIVQMNeighborDeal& deal)
{
    // Comparing first keeps an overused deal from going negative: 500 with 120 used leaves 380,
    // while 500 with 600 used leaves 0.
    return deal.GetAmount() > deal.GetAmountUsed() ? int32(int64(deal.GetAmount()) - deal.GetAmountUsed())
                                                   : 0;
}
