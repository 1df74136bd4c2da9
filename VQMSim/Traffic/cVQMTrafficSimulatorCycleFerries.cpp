/*
 * Routes the ferries in small steps that can stop after any terminal pair or connection. Entering
 * state 19 rolls the passenger counts over and collects the connection cells; WorkOnFerryRoutes
 * then repeats StepFerryRoutes until it reports the end or the time is up. The place reached lives
 * in mFerrySubState and the cursors, two of which are iterators into mFerryTerminals, so a change
 * to that container during the state must keep them valid.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

// State 19 of the cycle: the ferry period rolls over, and every terminal is
// routed to the other terminals of its type and to every ferry connection.

namespace
{
// Serves both kinds of link, which need only have these four fields in common.
template <class Link> void RollFerryLinkOver(Link& link)
{
    link.mLastOutbound = link.mCurrentOutbound;
    link.mLastReturn = link.mCurrentReturn;
    link.mCurrentOutbound = 0;
    link.mCurrentReturn = 0;
}
} // namespace

void cVQMTrafficSimulator::RollFerryTerminalsOver()
{
    uint32 passengers = 0;
    for (FerryTerminal& terminal : mFerryTerminals)
    {
        terminal.mLastPassengers = terminal.mCurrentPassengers;
        terminal.mCurrentPassengers = 0;
        passengers += terminal.mLastPassengers;
        // Marks every terminal as not yet routed, which StepFerryRoutes needs to take each pair
        // once.
        terminal.mbNeedsRouting = true;
        for (FerryTerminalLink& link : terminal.mTerminalLinks)
            RollFerryLinkOver(link);
        for (FerryNeighborConnectionLink& link : terminal.mConnectionLinks)
            RollFerryLinkOver(link);
    }
    // Goes straight to slot 0, not to the working slot 1, because the total of the closed period
    // is already complete.
    mTrafficStats[0].mFerryPassengers = passengers;
}

void cVQMTrafficSimulator::CollectFerryConnectionCells()
{
    GetFerryConnectionCells(mFerryConnectionCells);
}

void cVQMTrafficSimulator::GetFerryConnectionCells(std::vector<std::pair<int, int>>& cells) const
{
    // The neighbours simulator knows every ferry connection, also one the
    // outside ring has not heard of yet.
    cells.clear();
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors)
        return;
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors->GetConnectionsOfType(cIVQMNeighborsSimulator::kFerry, connections);
    for (cIVQMNeighborConnection* connection : connections)
    {
        int x = 0, z = 0;
        connection->GetConnectionCell(x, z);
        cells.emplace_back(x, z);
    }
}

// Takes one step before looking at the time, so even a call with no time left makes progress.
bool cVQMTrafficSimulator::WorkOnFerryRoutes(const cVQMLimitTimer& timer)
{
    cVQMDynamicLimitTimer limit(timer, sTimerHistoryFerryRoutes);
    for (;;)
    {
        if (StepFerryRoutes())
        {
            PostTrafficMessage(kMessageFerryRoutesUpdated);
            return true;
        }
        if (limit.IsExpired())
            return false;
    }
}

// Returns true when no terminal is left. With terminals A, B and C of one type, A's turn links A-B
// and A-C and clears A's flag, B's turn links only B-C, and C's turn finds no partner. Each turn
// ends with all connection cells.
bool cVQMTrafficSimulator::StepFerryRoutes()
{
    switch (mFerrySubState)
    {
    case 0:
        if (mFerryCursorA == mFerryTerminals.end())
            return true;
        mFerryCursorB = mFerryTerminals.begin();
        mFerrySubState = 1;
        break;
    case 1:
        if (mFerryCursorB == mFerryTerminals.end())
        {
            mFerryCursorA->mbNeedsRouting = false;
            mFerryConnectionCursor = 0;
            mFerrySubState = 2;
            break;
        }
        // A terminal already routed has linked itself to this one.
        if (mFerryCursorB != mFerryCursorA && mFerryCursorB->mFerryType == mFerryCursorA->mFerryType &&
            mFerryCursorB->mbNeedsRouting)
            RouteAndLinkTerminals(*mFerryCursorA, *mFerryCursorB);
        ++mFerryCursorB;
        break;
    default:
        if (mFerryConnectionCursor >= mFerryConnectionCells.size())
        {
            ++mFerryCursorA;
            mFerrySubState = 0;
            break;
        }
        const auto [x, z] = mFerryConnectionCells[mFerryConnectionCursor++];
        RouteTerminalToNeighbor(*mFerryCursorA, x, z);
        break;
    }
    return false;
}
