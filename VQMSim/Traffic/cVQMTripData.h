#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// One group of trips from a traffic source: how many travel, to what kind of
// destination, with which strategy, and the routes found for them. Sources
// keep these in their own records.
class cVQMTripData
{
public:
    static constexpr uint32 kRecordVersion = 2;

    // One route serves the way there and back.
    static constexpr uint8 kFlagReversible = 0x01;
    // A placeholder stands in for the trips of a source that has none yet:
    // it is searched like any trip but lays no traffic and uses no capacity.
    static constexpr uint8 kFlagPlaceholder = 0x02;
    // The travel strategy names the one travel type the trip starts in.
    static constexpr uint8 kFlagFixedStartTravelType = 0x04;
    static constexpr uint8 kFlagRoutedInFullSearch = 0x08;

    // Trip states.
    static constexpr uint8 kStateNeedsFullSearch = 0;
    static constexpr uint8 kStateNeedsReRoute = 1;
    static constexpr uint8 kStateRouted = 3;
    static constexpr uint8 kStateFailed = 5;
    // The destination kind of freight; 0 to 2 are the jobs of wealth 1 to 3.
    static constexpr uint8 kFreightDestination = 3;

    bool Write(cIHBOStream& stream) const;
    // A record that breaks off leaves the trip as it was.
    bool Read(cIHBIStream& stream);

    bool operator==(const cVQMTripData&) const = default;

    std::vector<uint8> mRoute;
    std::vector<uint8> mReturnRoute;
    uint32 mCount = 0;
    uint8 mDestinationKind = 0;
    // Which of the three travel strategies the trips follow.
    uint8 mTravelStrategy = 0;
    uint8 mFlags = 0;
    // How far routing has come; sources make new trips in state 0 or 4 and
    // resize those in state 4 or 5.
    uint8 mTripState = 0;
    int16 mDestinationX = 0;
    int16 mDestinationZ = 0;
    float mTripLength = 0.0f;
    uint32 mTravelTypesUsed = 0;
};
