#include "VQM000App/DataViews/cVQMDataViewDefinition.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>

namespace
{
constexpr uint32 kPropTypes = 0x4A0B47E0;
constexpr uint32 kPropInversion = 0x4A0B47E1;
constexpr uint32 kPropHideSignsAndLabels = 0x4A0B47E2;
constexpr uint32 kPropViewLevel = 0x4A0B47E3;
constexpr uint32 kPropZoneAlpha = 0x4A0B47E6;
constexpr uint32 kPropRamp = 0x4A0B47E4;
constexpr uint32 kPropSource = 0x4A0B47E5;
constexpr uint32 kPropInterpolate = 0x4A0B47E7;
constexpr uint32 kPropLotAveraging = 0x4A0B47E8;
constexpr uint32 kPropHighlightKind = 0x4A0B47E9;
constexpr uint32 kPropEffectName = 0x4A0B47EA;
constexpr uint32 kPropCustomView = 0x4A0B47EB;
constexpr uint32 kPropValueRange = 0x4A0B47EC;
constexpr uint32 kPropDeveloperMapKind = 0x4A0B47ED;
constexpr uint32 kPropRingColor = 0x4A0B47EE;
constexpr uint32 kPropFootprintColor = 0x4A0B47EF;
constexpr uint32 kPropForceEmptyLots = 0x4A0B47F0;
constexpr uint32 kPropNetworkSet = 0x4A0B47F1;
constexpr uint32 kPropLegendColors = 0x4A0B47F2;
constexpr uint32 kPropLegendTexts = 0x4A0B47F3;
constexpr uint32 kPropLegendTitle = 0x4A0B47F4;
constexpr uint32 kPropMiniMapZones = 0x4A0B47F5;
constexpr uint32 kPropTravelTypes = 0x6B7C5CDD;
constexpr uint32 kMinValueRange = 2;
constexpr uint32 kMaxValueRange = 0xFFFFFF;

template <class T> std::optional<T> Optional(const cIKZPropertyHolder* exemplar, uint32 id)
{
    T value{};
    if (cKZPropertyHelp::GetPropertyValue(exemplar, id, value))
        return value;
    return std::nullopt;
}

template <class T> void ReadInto(const cIKZPropertyHolder* exemplar, uint32 id, T& value)
{
    if (auto read = Optional<T>(exemplar, id))
        value = *read;
}

bool HasValueRange(uint32 range)
{
    return range >= kMinValueRange && range <= kMaxValueRange;
}
} // namespace

cVQMDataViewDefinition cVQMDataViewDefinition::Read(const cIKZPropertyHolder* exemplar)
{
    cVQMDataViewDefinition view;
    if (!exemplar)
        return view;
    view.ReadFilter(exemplar);
    view.ReadLevels(exemplar);
    view.ReadPainting(exemplar);
    view.ReadHighlights(exemplar);
    view.ReadLegend(exemplar);
    return view;
}

void cVQMDataViewDefinition::ReadFilter(const cIKZPropertyHolder* exemplar)
{
    std::vector<uint32> listed;
    const bool hasList = cKZPropertyHelp::GetPropertyValue(exemplar, kPropTypes, listed);
    std::erase(listed, 0u);
    types = std::move(listed);
    inversion = !hasList;
    ReadInto(exemplar, kPropInversion, inversion);
    signsAndLabels = !Optional<bool>(exemplar, kPropHideSignsAndLabels).value_or(false);
    ReadInto(exemplar, kPropForceEmptyLots, forceEmptyLotBaseTextures);
}

void cVQMDataViewDefinition::ReadLevels(const cIKZPropertyHolder* exemplar)
{
    switch (Optional<int32>(exemplar, kPropViewLevel).value_or(0))
    {
    case 1:
        viewLevel = kPipeLevel;
        break;
    case 2:
        viewLevel = kSubwayLevel;
        break;
    default:
        viewLevel = kSurfaceLevel;
    }
    networkSet = viewLevel == kPipeLevel     ? eNetworkSet::Pipe
                 : viewLevel == kSubwayLevel ? eNetworkSet::Subway
                                             : eNetworkSet::Surface;
    if (auto set = Optional<int32>(exemplar, kPropNetworkSet); set && *set >= 0 && *set <= 2)
        networkSet = eNetworkSet(*set);
    std::vector<uint32> travel;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropTravelTypes, travel);
    for (size_t i = 0; i < travel.size() && i < kMaxTravelTypes; ++i)
        travelTypes.push_back(uint8(travel[i]));
    zoneAlpha = Optional<uint8>(exemplar, kPropZoneAlpha);
    ReadInto(exemplar, kPropMiniMapZones, miniMapZones);
}

void cVQMDataViewDefinition::ReadPainting(const cIKZPropertyHolder* exemplar)
{
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropRamp, ramp);
    ReadInto(exemplar, kPropSource, source);
    ReadInto(exemplar, kPropDeveloperMapKind, developerMapKind);
    ReadInto(exemplar, kPropInterpolate, interpolate);
    lotAveragingMask = Optional<uint32>(exemplar, kPropLotAveraging);
    if (lotAveragingMask)
        interpolate = true;
    ReadInto(exemplar, kPropValueRange, valueRange);
    customView = Optional<uint32>(exemplar, kPropCustomView);
}

void cVQMDataViewDefinition::ReadHighlights(const cIKZPropertyHolder* exemplar)
{
    ReadInto(exemplar, kPropHighlightKind, highlightKind);
    cJXString name;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropEffectName, name))
        effectName = name.ToChar();
    ReadInto(exemplar, kPropFootprintColor, footprintColor);
    ReadInto(exemplar, kPropRingColor, ringColor);
}

void cVQMDataViewDefinition::ReadLegend(const cIKZPropertyHolder* exemplar)
{
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropLegendColors, legendColors);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropLegendTexts, legendTexts);
    ReadInto(exemplar, kPropLegendTitle, legendTitle);
}

uint32 cVQMDataViewDefinition::UnsignedScale() const
{
    return HasValueRange(valueRange) ? 0xFFFF00u / valueRange : 256;
}

uint32 cVQMDataViewDefinition::SignedScale() const
{
    return HasValueRange(valueRange) ? 0x7FFF00u / valueRange : 256;
}
