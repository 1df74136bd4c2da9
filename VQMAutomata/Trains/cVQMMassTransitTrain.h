#pragma once
#include "VQMAutomata/Trains/cVQMTrain.h"

// The train of a mass-transit line: a train in every respect, save that it
// halts, with a chime, at the last cell of a lot before its track runs off
// the lot.
class cVQMMassTransitTrain : public cVQMTrain
{
public:
    static constexpr uint32 kCLSID = 0x4C22AE53;
    static constexpr uint16 kMassTransitRecordVersion = 1;
    static constexpr uint32 kStationStopSound = 0x0C16DC50;
    static constexpr uint32 kMassTransitStationGroups[] = {0x1303, 0x1307};

    cVQMMassTransitTrain(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Version 1, then the train's record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool ChooseNewDestination() override;
    // Its own line's stations first, then the train's.
    bool HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                           const VQMRect<int>& cells) override;
    // It halts at the edges of the lots it crosses, so passing a station
    // adds no stop of its own.
    bool IsStation(cIVQMLot*) override { return false; }

protected:
    ~cVQMMassTransitTrain() override = default;

    // True when the front stands on a lot whose next cell along the path
    // holds none.
    bool AtLotEdge() const;
};
