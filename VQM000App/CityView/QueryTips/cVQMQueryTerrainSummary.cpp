/*
 * Writes the hover tip for bare land at a point in the city. The point is turned into a cell,
 * water ends the work early, and the cell's zone type picks a title and perhaps a text. If a lot
 * stands on the cell, its headlines are added after that text. Everything read of the city comes
 * through Sources, which CitySources fills from the open city.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryTerrainSummary.h"

#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <array>

namespace
{
// A cell is 16 metres wide, and 1/16 is 0.0625.
constexpr float kTerrainCellsPerMetre = 0.0625f;

// Zone types 1 to 14 each have a text; 0 and 15 retitle instead.
constexpr std::array<uint32, 14> kTerrainZoneTexts = {
    0x0A5BBDEF, 0xAA5BBE08, 0x8A5BBE12, 0x6A5BBE1F, 0x6A5BBE29, 0xAA5BBE33, 0x0A5BBE3C,
    0xCA5BBE4A, 0x0A5BBE51, 0x6A5BBE61, 0xAA5BBE69, 0x2A5BBE6F, 0xCA5BBE78, 0x2A5BBE80,
};
constexpr uint32 kTerrainUnzonedTitle = 0xAA5BBDE4;
constexpr uint32 kTerrainPloppedTitle = 0x2A5BBE85;
} // namespace

cVQMQueryTerrainSummary::Sources cVQMQueryTerrainSummary::CitySources()
{
    Sources sources;
    sources.terrain = WL::spTerrainMap;
    sources.lots = WL::spLotManager;
    sources.headlines = cVQMQueryLotHeadlines::CitySources();
    return sources;
}

cVQMQueryTerrainSummary::Texts cVQMQueryTerrainSummary::TextsOfZone(int32 zoneType)
{
    Texts texts;
    // Type 1 takes the first entry of the table and type 14 the last. A number that fits no branch
    // keeps the default land title and has no text.
    if (zoneType == cIVQMZoneManager::kUnzoned)
        texts.title = kTerrainUnzonedTitle;
    else if (zoneType == cIVQMZoneManager::kPloppedBuilding)
        texts.title = kTerrainPloppedTitle;
    else if (zoneType > 0 && size_t(zoneType) <= kTerrainZoneTexts.size())
        texts.text = kTerrainZoneTexts[size_t(zoneType) - 1];
    return texts;
}

cVQMQueryTerrainSummary::cVQMQueryTerrainSummary(const Sources& sources) : mSources(sources) {}

bool cVQMQueryTerrainSummary::GetTerrainSummaryInfo(const float* position, cIHBString& title,
                                                    cIHBString& text) const
{
    // The height, position[1], plays no part. At 40 metres, 40 * 0.0625 is 2.5, which is cut to
    // cell 2.
    const int x = int(position[0] * kTerrainCellsPerMetre);
    const int z = int(position[2] * kTerrainCellsPerMetre);
    if (mSources.terrain && mSources.terrain->CellHasWater(uint32(x), uint32(z)))
        return false;
    cIVQMZoneManager* zones = mSources.headlines.zones;
    // Without a zone manager the land reads as unzoned.
    const Texts texts = TextsOfZone(zones ? zones->GetZoneType(x, z) : cIVQMZoneManager::kUnzoned);
    title = cWLString(cVQMQueryHeadlines::kTextGroup, texts.title, true);
    // With no zone text, whatever the caller already had in text stays, and the headlines are
    // added to it.
    if (texts.text != 0)
        text = cWLString(cVQMQueryHeadlines::kTextGroup, texts.text, true);
    if (cIVQMLot* lot = mSources.lots ? mSources.lots->GetLot(x, z, false) : nullptr)
    {
        cVQMQueryHeadlines headlines;
        cVQMQueryLotHeadlines(mSources.headlines).GetLotHeadlines(lot, headlines);
        // Must follow the assignment of the zone text, which would otherwise replace the
        // headlines.
        headlines.AppendTo(text);
    }
    return true;
}
