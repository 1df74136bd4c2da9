#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// How the shore ripples look at each zoom level, with the built-in values
// for when the tuning exemplar is missing.
struct TRNRippleTuning
{
    static constexpr int kZoomLevels = 5;
    template <class T> using tPerZoom = std::array<T, kZoomLevels>;

    bool kbRipplesEnabled = true;
    // A shore needs more vertices than this; never below 2.
    uint32 kMinShoreSizeForPlacement = 10;
    // Squared metres: the smallest step between points of one side.
    tPerZoom<float> kQuadWidth{};
    // Curve parameter between evaluations, a 64th of the quad width.
    tPerZoom<float> kSplineEvaluationInterval{};
    float kLandVertexHtAboveSeaLevel = 2.0f;
    tPerZoom<float> kTextureUIncrementPerQuad{};
    tPerZoom<float> kWaterSideRibbonWidth{};
    tPerZoom<float> kLandSideRibbonWidth{};
    uint32 kMicroSecsPerFrame = 1000000;
    // Only set from an exemplar; 0 without one.
    uint32 kMinMicroSecsPerFrame = 0;
    uint32 kMaxMicroSecsPerFrame = 0;
    tPerZoom<uint8> kLandVertexAlpha{};
    tPerZoom<uint8> kWaterVertexAlpha{};
    tPerZoom<float> kWaterSideRibbonWidthVariation{};
    // Radians.
    tPerZoom<float> kConcavityThresholdAngle{};
    uint32 kTerrainUpdateAreaThreshold = 850;
    uint32 kAlphaIncrementSteps = 5;

    // The per-zoom values have no defaults: without all of them (or with a
    // quad width so small that the curve would never advance) there are no
    // ripples.
    bool mbPerZoomValuesComplete = false;

    bool RipplesWanted() const { return kbRipplesEnabled && mbPerZoomValuesComplete; }

    // From the tuning exemplar; false, leaving the values, when it is missing.
    bool Read(cIHBPersistResourceManager* resources);
    void Read(const cIKZPropertyHolder* holder);

private:
    bool ReadPerZoomValues(const cIKZPropertyHolder* holder);
    void ReadFrameTimes(const cIKZPropertyHolder* holder);
};
