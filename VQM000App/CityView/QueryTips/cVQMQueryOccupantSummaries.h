#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIVQMNetworkOccupant;
class cIVQMOccupant;
class cIVQMPlumbingSimulator;

// The standard query's tips of network pieces, props and flora: a title
// and, for a pipe under the debug query, the city's pipe counts.
class cVQMQueryOccupantSummaries
{
public:
    static constexpr uint32 kPropNameProperty = 0x899AFBAD;
    static constexpr uint32 kPropTextKeyProperty = 0x8A416A99;
    static constexpr uint32 kExemplarNameProperty = 0x20;

    // The text instance naming the piece's first network type in the tips'
    // order; 0 for a power line.
    static uint32 NetworkTitle(cIVQMNetworkOccupant* piece);

    static void GetNetworkOccupantSummaryInfo(cIVQMOccupant* occupant, bool debug,
                                              cIVQMPlumbingSimulator* plumbing, cIHBString& title,
                                              cIHBString& text);
    // Props and flora go by the same rule: their own name, else the text
    // their exemplar names, else the exemplar's name.
    static void GetPropOccupantSummaryInfo(cIVQMOccupant* occupant, cIHBString& title);
    static void GetFloraOccupantSummaryInfo(cIVQMOccupant* occupant, cIHBString& title);
};
