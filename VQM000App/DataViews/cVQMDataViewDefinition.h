#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <optional>
#include <string>
#include <vector>

class cIKZPropertyHolder;

// What a data-view exemplar asks for, read once when the view is applied.
// Every property is optional; an absent one keeps the default below. The
// exemplar comes from game data, so lists of any length are taken and only
// the entries the view uses are kept.
struct cVQMDataViewDefinition
{
    static constexpr uint32 kExemplarGroup = 0x690F693F;
    static constexpr uint32 kExemplarBase = 0x4A0B6800;
    static constexpr uint32 kDefaultLegendTitle = 0x2A5E854F;
    static constexpr uint32 kDefaultValueRange = 256;
    static constexpr size_t kMaxTravelTypes = 8;

    // View levels of the city view.
    static constexpr uint32 kSurfaceLevel = 1;
    static constexpr uint32 kSubwayLevel = 2;
    static constexpr uint32 kPipeLevel = 3;
    // Network exclusion sets.
    enum class eNetworkSet
    {
        Surface,
        Pipe,
        Subway
    };

    std::vector<uint32> types;
    bool inversion = true;
    bool signsAndLabels = true;
    uint32 viewLevel = kSurfaceLevel;
    eNetworkSet networkSet = eNetworkSet::Surface;
    bool forceEmptyLotBaseTextures = false;
    std::vector<uint8> travelTypes;
    std::optional<uint8> zoneAlpha;
    std::vector<uint32> ramp;
    uint32 source = 0;
    uint32 developerMapKind = 1;
    bool interpolate = false;
    std::optional<uint32> lotAveragingMask;
    uint32 valueRange = kDefaultValueRange;
    uint32 highlightKind = 0;
    std::string effectName;
    uint32 footprintColor = 0;
    uint32 ringColor = 0;
    std::optional<uint32> customView;
    bool miniMapZones = false;
    std::vector<uint32> legendColors;
    std::vector<uint32> legendTexts;
    uint32 legendTitle = kDefaultLegendTitle;

    // The exemplar instance of view n; 0 for view 0 (no data view).
    static uint32 InstanceOf(uint32 view) { return view == 0 ? 0 : kExemplarBase + view; }
    static cVQMDataViewDefinition Read(const cIKZPropertyHolder* exemplar);

    // The scales of 16-bit sources: 16.16 factors that bring the value
    // range to 255 (unsigned) or to ±127 (signed); 256 for a range outside
    // 2..0xFFFFFF.
    uint32 UnsignedScale() const;
    uint32 SignedScale() const;

private:
    void ReadFilter(const cIKZPropertyHolder* exemplar);
    void ReadLevels(const cIKZPropertyHolder* exemplar);
    void ReadPainting(const cIKZPropertyHolder* exemplar);
    void ReadHighlights(const cIKZPropertyHolder* exemplar);
    void ReadLegend(const cIKZPropertyHolder* exemplar);
};
