/*
 * Supplies the preview tests with a terrain view that remembers its marks and with access to the
 * zone developer's private preview state. The developer draws outlines through MarkSelected and
 * drops them through ClearCurrentSelections, and a test then compares the stored marks with the
 * outline it expects. The probe switches commit mode and zone type directly, so a test that
 * changes them must restore them itself.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMSim/tests/Zoning/ZoningFixture.h"

#include <map>
#include <utility>

// Keeps the last textured mark of every cell and counts the clearings,
// which drop the marks.
class cRecordingTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    struct tMark
    {
        cHBPersistResourceKey texture;
        uint8 rotation = 0;
        bool mirrored = false;
        uint32 colour = 0;
        cGDCombiner::tOp operation = 0;
        bool clearFirst = false;
    };

    bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                      bool mirrored, uint32 colour, cGDCombiner::tOp operation, bool clearFirst) override
    {
        // A second mark on a cell replaces the first, so the size of the map is the number of
        // marked cells.
        mMarks[{cell.x, cell.z}] = {texture, rotation, mirrored, colour, operation, clearFirst};
        return true;
    }
    void ClearCurrentSelections() override
    {
        ++mClears;
        mMarks.clear();
    }

    std::map<std::pair<int, int>, tMark> mMarks;
    int mClears = 0;
};

// Reaches the zone developer's preview state, for tests of the preview's
// own steps without a layout.
class cZoningProbe
{
public:
    // With the mode off, creating or deleting a lot is recorded in the preview maps and the real
    // lots stay as they are.
    static void SetCommitMode(cVQMZoneDeveloper& zones, bool on) { zones.mbCommitMode = on; }
    static void SetZoneType(cVQMZoneDeveloper& zones, int32 zone) { zones.mZoneType = zone; }
    // Returns the live map, keyed by cell: a lot of 1 by 3 cells has three entries, and later
    // steps change what the caller sees.
    static const cVQMZoneDeveloper::PreviewLotMap& PreviewLots(const cVQMZoneDeveloper& zones)
    {
        return zones.mPreviewLots;
    }
    static const cVQMZoneDeveloper::PreviewLotMap& PreviewDeletedLots(const cVQMZoneDeveloper& zones)
    {
        return zones.mPreviewDeletedLots;
    }
    static void UpdateHighlightTextures(cVQMZoneDeveloper& zones, const VQMCellRegion<int>* region)
    {
        zones.UpdateHighlightTextures(region);
    }
    static void ClearHighlight(cVQMZoneDeveloper& zones) { zones.ClearHighlight(); }
    static void GetBoundaryLotTexture(const cVQMZoneDeveloper& zones, const int boundary[4], uint32& texture,
                                      uint8& rotation, bool& flip)
    {
        zones.GetBoundaryLotTexture(boundary, texture, rotation, flip);
    }
};

// The zoning world with a terrain view that keeps the preview's marks.
class ZoningPreviewWorld : public ZoningWorld
{
protected:
    void SetUp() override
    {
        // The view is in place before the base SetUp runs, so whatever that starts already finds
        // it.
        mTerrain.mpView = &mView;
        ZoningWorld::SetUp();
    }

    cRecordingTerrainView mView;
};
