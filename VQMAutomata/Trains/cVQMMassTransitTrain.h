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
    static constexpr float kStationStopMs = 5000.0f;
    static constexpr uint32 kStationStopSound = 0x0C16DC50;

    cVQMMassTransitTrain(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Version 1, then the train's record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool ChooseNewDestination() override;

protected:
    ~cVQMMassTransitTrain() override = default;

    // True when the front stands on a lot whose next cell along the path
    // holds none.
    bool AtLotEdge() const;
};
