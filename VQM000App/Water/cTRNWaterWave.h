#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <numbers>
#include <vector>

// The producers of the sea's waves: points out at sea, each with the
// direction its waves travel towards a shore. The terrain places them
// along long shores; their lanes never meet.
class cTRNWaterWave : public cIHBMessageTarget2, public cJXUnknown
{
public:
    static constexpr uint32 kMsgSeaLevelChanged = 0x89171496;
    static constexpr uint32 kTickPriority = 192;

    // Metres.
    static constexpr float kMaxWaveWidth = 340.0f;
    static constexpr float kDistFromShoreToWaveStartLocation = 320.0f;
    static constexpr float kMaxWaveTravelDist = kDistFromShoreToWaveStartLocation + 10.0f;
    static constexpr float kWaveSeaTravelDist = 0.7f * kDistFromShoreToWaveStartLocation;
    static constexpr float kInterWaveGap = 64.0f;
    // Radians from the producers' common orientation.
    static constexpr float kWaveMaxOrientationDifference = 0.17f;

    struct tWaveProducer
    {
        uint64 field0 = 0;
        float x = 0.0f;
        float z = 0.0f;
        // Radians in [0, 2π): where its waves travel.
        float orientation = 0.0f;
        uint32 field1 = 3;
        VQMRect<float> boundRect{};
    };

    // A wave's lane from a producer: the sea part from A to B and the
    // shore part from B to C, half a lane's width h to either side.
    struct tLane
    {
        float a[2], b[2], c[2], h[2];
    };
    static tLane LaneOf(float x, float z, float orientation);

    explicit cTRNWaterWave(uint32 maxProducers = 0);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    // The waves' own animation is not drawn here.
    bool DoMessage(cIHBMessage2* message) override;

    bool Init();
    bool Shutdown();

    // False when its lane's rectangle meets another producer's.
    bool AddProducer(float x, float z, float orientation);
    static void ComputeWaveBoundRectForProducer(tWaveProducer& producer);
    // The orientation of the first producer; false without producers.
    bool GetMeanWaveOrientation(float& out) const;

    const std::vector<tWaveProducer>& Producers() const { return mProducers; }
    uint32 ProducerCount() const { return mProducerCount; }
    uint32 MaxProducerCount() const { return mMaxProducerCount; }

protected:
    ~cTRNWaterWave() override;

private:
    void Register(bool on);

    bool mbInitialized = false;
    std::vector<tWaveProducer> mProducers;
    uint32 mListLength = 0;
    uint32 mProducerCount = 0;
    uint32 mMaxProducerCount = 0;
};
