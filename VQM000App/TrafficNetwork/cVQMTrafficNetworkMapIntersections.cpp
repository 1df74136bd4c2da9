/*
 * Forwards calls on the map to two members that keep separate state: mLights for intersections,
 * stoplights and the marks of trains in cells, and mTrainJunctions for the junction paths and
 * their toggling. The forwarders add no checks, so null pieces and unknown cells reach those
 * members as they are. Changing one member's records leaves the other's alone.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

// Intersections and train junctions are kept by their own objects; the map
// hands them its pieces and answers for them.

bool cVQMTrafficNetworkMap::HandleTuningParametersChanged()
{
    // Only mLights is set up again after a tuning change; mTrainJunctions is not touched, and the
    // answer is true in every case.
    mLights.InitializeAll();
    return true;
}

void cVQMTrafficNetworkMap::TickIntersections(uint32 elapsedMs)
{
    // DoAnimationTick comes here only while the vehicle or the pedestrian manager is active, so
    // the time handed on leaves out the idle periods.
    mLights.TickIntersections(elapsedMs);
}

uint32 cVQMTrafficNetworkMap::CheckIntersection(cIVQMNetworkOccupant* piece, cVQMTrafficAutomaton* automaton,
                                                uint32 pathKey, float& seconds)
{
    // The reference to seconds is passed straight through, so whatever mLights writes there lands
    // in the caller's variable.
    return mLights.CheckIntersection(piece, automaton, pathKey, seconds);
}

void cVQMTrafficNetworkMap::UpdateIntersection(cIVQMNetworkOccupant* piece)
{
    mLights.UpdateIntersection(piece);
}

void cVQMTrafficNetworkMap::SwitchStoplightStates(cIVQMPropOccupant* prop)
{
    mLights.SwitchStoplightStates(prop);
}

void cVQMTrafficNetworkMap::MarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z)
{
    // Train marks go to mLights, not to mTrainJunctions, although both deal with trains.
    mLights.MarkTrainInCell(train, x, z);
}

void cVQMTrafficNetworkMap::UnmarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z)
{
    mLights.UnmarkTrainInCell(train, x, z);
}

uint32 cVQMTrafficNetworkMap::GetTrainJunctionPath(cIVQMNetworkOccupant* piece, int edge)
{
    return mTrainJunctions.GetTrainJunctionPath(piece, edge);
}

uint32 cVQMTrafficNetworkMap::GetTrainJunctionKeys(cIVQMNetworkOccupant* piece, int edge,
                                                   std::vector<uint32>& keys, uint16& index)
{
    // Both keys and index are passed on by reference as further results beside the returned value.
    return mTrainJunctions.GetTrainJunctionKeys(piece, edge, keys, index);
}

bool cVQMTrafficNetworkMap::ToggleTrainJunction(cIVQMNetworkOccupant* piece)
{
    return mTrainJunctions.ToggleTrainJunction(piece);
}

void cVQMTrafficNetworkMap::AddIntersection(cIVQMNetworkOccupant* piece)
{
    mLights.AddIntersection(piece);
}

void cVQMTrafficNetworkMap::RemoveIntersection(cIVQMNetworkOccupant* piece)
{
    mLights.RemoveIntersection(piece);
}

void cVQMTrafficNetworkMap::InitializeIntersection(cIVQMNetworkOccupant* piece, IntersectionArray& record)
{
    mLights.InitializeIntersection(piece, record);
}

void cVQMTrafficNetworkMap::InitIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record)
{
    mLights.InitIntersectionProps(piece, record);
}

void cVQMTrafficNetworkMap::UpdateIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record,
                                                    bool reset)
{
    mLights.UpdateIntersectionProps(piece, record, reset);
}

void cVQMTrafficNetworkMap::AddTrainJunction(cIVQMNetworkOccupant* piece)
{
    mTrainJunctions.AddTrainJunction(piece);
}

void cVQMTrafficNetworkMap::RemoveTrainJunction(cIVQMNetworkOccupant* piece)
{
    mTrainJunctions.RemoveTrainJunction(piece);
}

void cVQMTrafficNetworkMap::ClearIntersectionMap()
{
    // Emptying the intersections does not empty the train junctions; a full reset needs
    // ClearTrainJunctionMap as well.
    mLights.ClearIntersectionMap();
}

void cVQMTrafficNetworkMap::ClearTrainJunctionMap()
{
    mTrainJunctions.ClearTrainJunctionMap();
}
