/*
 * Finds hover titles for network pieces, props and flora, and adds a line of pipe counts under the
 * debug query. A network piece is matched against an ordered table of types, and the id found
 * picks a string from the headlines' text group. Props and flora share one helper that tries three
 * name sources in turn. No state is kept between calls; results go straight into the caller's
 * strings.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryOccupantSummaries.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <array>
#include <utility>

namespace
{
using Network = cIVQMNetworkManager;

// The more particular types first: a road-and-highway piece is a highway.
constexpr std::array<std::pair<Network::eNetworkType, uint32>, 12> kSummaryNetworkTitles = {{
    {Network::kHighway, 0xAA5589FB},
    {Network::kLightRail, 0x8B8C5CBD},
    {Network::kGroundHighway, 0x2BE09C9E},
    {Network::kRoad, 0x6A5589D4},
    {Network::kRail, 0x4A5589F3},
    {Network::kOneWayRoad, 0x4BD9FDD8},
    {Network::kDirtRoad, 0xCBE09C9B},
    {Network::kMonorail, 0x0BE09CA2},
    {Network::kStreet, 0x8A558A04},
    {Network::kPipe, 0x0A558A0A},
    {Network::kSubway, 0x8A558A10},
    {Network::kAvenue, 0x8B8C5CD0},
}};

// The first source that succeeds ends the search, so the order of the three tries is the naming
// rule. A null occupant, or one without properties, returns before the title is touched.
void SummaryPlacedName(cIVQMOccupant* occupant, cIHBString& title)
{
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    if (!holder)
        return;
    if (cKZPropertyHelp::GetPropertyValue(holder, cVQMQueryOccupantSummaries::kPropNameProperty, title))
        return;
    if (VQMLoadExemplarString(title, holder, cVQMQueryOccupantSummaries::kPropTextKeyProperty,
                              WL::spStringDetokenizer))
        return;
    cKZPropertyHelp::GetPropertyValue(holder, cVQMQueryOccupantSummaries::kExemplarNameProperty, title);
}
} // namespace

uint32 cVQMQueryOccupantSummaries::NetworkTitle(cIVQMNetworkOccupant* piece)
{
    // Row order decides when a piece has several types: one that is both light rail and rail gets
    // 0x8B8C5CBD, because kLightRail stands before kRail. Moving a row can change titles.
    for (const auto& [type, title] : kSummaryNetworkTitles)
        if (piece->IsOfType(type))
            return title;
    return 0;
}

void cVQMQueryOccupantSummaries::GetNetworkOccupantSummaryInfo(cIVQMOccupant* occupant, bool debug,
                                                               cIVQMPlumbingSimulator* plumbing,
                                                               cIHBString& title, cIHBString& text)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // The interface found here is held by the counted pointer, which lets go of it on every way
    // out. An occupant that is no network piece leaves both strings as they came.
    if (!occupant || !occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return;
    if (const uint32 instance = NetworkTitle(piece))
        title = cWLString(cVQMQueryHeadlines::kTextGroup, instance, true);
    // Tested apart from the title, so a piece titled by an earlier row still gets the counts if it
    // is also a pipe.
    if (debug && plumbing && piece->IsOfType(Network::kPipe))
    {
        cJXString line;
        line.Sprintf("Distressed Pipes: %d / %d\n", int(plumbing->GetNumDistressedPipes()),
                     int(plumbing->GetNumPipes()));
        // Appended, so that text already in the tip stays in front of the counts.
        text.Append(line);
    }
}

void cVQMQueryOccupantSummaries::GetPropOccupantSummaryInfo(cIVQMOccupant* occupant, cIHBString& title)
{
    SummaryPlacedName(occupant, title);
}

void cVQMQueryOccupantSummaries::GetFloraOccupantSummaryInfo(cIVQMOccupant* occupant, cIHBString& title)
{
    SummaryPlacedName(occupant, title);
}
