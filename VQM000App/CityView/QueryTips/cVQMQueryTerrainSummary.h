#pragma once
#include "VQM000App/CityView/QueryTips/cVQMQueryLotHeadlines.h"

class cIHBString;
class cITRNTerrainMap;
class cIVQMLotManager;

// The standard query's tip of bare land: what it is zoned for and the
// headlines of a lot standing there; nothing over water.
class cVQMQueryTerrainSummary
{
public:
    static constexpr uint32 kLandTitle = 0x6A5BBCA6;

    struct Sources
    {
        cITRNTerrainMap* terrain = nullptr;
        cIVQMLotManager* lots = nullptr;
        cVQMQueryLotHeadlines::Sources headlines;
    };
    // The title and text instances of a zone type; 0 for no text.
    struct Texts
    {
        uint32 title = kLandTitle;
        uint32 text = 0;
    };

    static Sources CitySources();
    static Texts TextsOfZone(int32 zoneType);

    explicit cVQMQueryTerrainSummary(const Sources& sources);

    // At a point (x, y, z metres); false, with nothing written, over water.
    bool GetTerrainSummaryInfo(const float* position, cIHBString& title, cIHBString& text) const;

private:
    Sources mSources;
};
