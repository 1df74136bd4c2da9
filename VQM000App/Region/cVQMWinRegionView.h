#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Region/cIVQMTiledScrollingCanvasSource.h"
#include "VQM000App/Region/cVQMTiledScrollingCanvas.h"

#include <vector>

class cIHBBuffer;
class cIHBString;
class cIVQMRegionalCity;
class cVQMRegionViewCity;

// The region picture: every city tile's image over a tiled background, with
// the grid and the highlight of the selected or hovered city, drawn through
// a cache of 256 x 256 tiles so that scrolling redraws only newly exposed
// tiles. It answers which city lies under a point and owns the signposts
// shown over the tiles.
class cVQMWinRegionView : public cHBWin, private cIVQMTiledScrollingCanvasSource
{
public:
    static constexpr uint32 kWindowID = 0x2BA6BB97;
    static constexpr int32 kTileSize = 256;
    static constexpr uint32 kBackgroundGroup = 0x6A1EED2C;
    static constexpr uint32 kBackgroundInstance = 0x4A2805FF;
    // The city name's and the mayor's fonts for the smallest cities; each
    // size up takes the pair two below.
    static constexpr uint32 kLabelNameFont = 0x8A8CC984;
    static constexpr uint32 kLabelMayorFont = 0x8A8CC985;
    // The icons of airports and of seaports, in the order of the points of
    // interest's types.
    static constexpr uint32 kMapIconGroup = 0x46A006B0;
    static constexpr uint32 kMapIcons[2] = {0xEBABB1B0, 0xEBABB1B1};
    // The effects over each airport and seaport, in the same order.
    static constexpr const char* kMapIconEffects[2] = {"region_airport", "region_seaport"};

    // Empties the mayor's name of a tutorial city whose tutorial is still to
    // be played.
    static void filter_tutorial_mayor_name(cIVQMRegionalCity* city, cIHBString& name);

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    using cHBWin::SetArea;
    bool HBPaint() override;
    // Outside its signposts the view lets the mouse through to the screen.
    bool is_point_transparent(int32 x, int32 y) override;

    void SetRegionIndex(int32 index) { mRegionIndex = index; }
    // 0xRRGGBB each.
    void SetColors(uint32 grid, uint32 selection);

    // The screen keeps the records; the view draws them in the order added.
    void AddCity(cVQMRegionViewCity* record);
    void ClearCities();
    void UpdateCity(cVQMRegionViewCity* record);
    const std::vector<cVQMRegionViewCity*>& GetCities() const { return mCities; }

    // Region-image pixels of the window's top-left corner.
    void SetScrollPos(int32 x, int32 y);
    int32 GetScrollX() const { return mScrollX; }
    int32 GetScrollY() const { return mScrollY; }

    // The city whose shape lies under window point (x, y), the front-most
    // first; null over none.
    cVQMRegionViewCity* GetCityAtPoint(int32 x, int32 y) const;
    void SelectCity(int32 x, int32 y);
    cVQMRegionViewCity* GetSelectedCity() const { return mpSelected; }
    void ClearSelection();

    void InvalidateRegion(cVQMRegionViewCity* record);
    void InvalidateAllRegions();
    void EnableGrid(bool on);
    bool GridEnabled() const { return mbGrid; }
    void EnableLabels(bool on, bool alsoOnSelection);
    bool LabelsEnabled() const { return mbLabels; }
    void SetMapMode(int32 mode);
    int32 GetMapMode() const { return mMapMode; }
    // The icons the map modes show at airports and at seaports; Init loads
    // them from the game's pictures.
    void SetMapIcons(cIHBBuffer* airport, cIHBBuffer* seaport);
    void SetSignpostMode(bool forEstablished, bool forEmpty);
    void EnableTutorialArrow(bool on) { mbTutorialArrow = on; }
    void SetSignpostType(uint32 layout, uint32 windowID);
    uint32 GetSignpostLayout() const { return mSignpostLayout; }

    // The record's image in window coordinates and in region-image ones.
    void GetRegionScreenRect(const cVQMRegionViewCity& record, cJXRect& rect) const;
    static void GetRegionPlayfieldRect(const cVQMRegionViewCity& record, cJXRect& rect);

    cVQMTiledScrollingCanvas* GetCanvas() { return mpCanvas; }
    // Draws the tile whose top-left is region-image point (x, y).
    void RenderTile(cIHBBuffer* tile, int32 x, int32 y) override;

protected:
    ~cVQMWinRegionView() override;
    // The regional city on the record's tile, or null.
    virtual cIVQMRegionalCity* RegionalCityAt(const cVQMRegionViewCity& record) const;

private:
    bool InitCanvas();
    void DrawBackground(cIHBBuffer* tile, int32 x, int32 y);
    void Compose(cVQMRegionViewCity& record);
    void DrawRecord(cIHBBuffer* tile, const cVQMRegionViewCity& record, int32 x, int32 y);
    void DrawHighlight(cIHBBuffer* tile, const cVQMRegionViewCity& record, int32 x, int32 y);
    bool ShowsLabels(const cVQMRegionViewCity& record, cIVQMRegionalCity* city) const;
    void DrawLabels(cIHBBuffer* tile, const cVQMRegionViewCity& record, cIVQMRegionalCity* city, int32 x,
                    int32 y);
    static void DrawMapIcons(cIHBBuffer* tile, const cVQMRegionViewCity& record, int32 x, int32 y);
    void LoadMapIcons();
    void PlaceMapIcons(cVQMRegionViewCity& record, cIVQMRegionalCity* city) const;
    void UpdateSignpost(cVQMRegionViewCity& record);
    void RemoveSignpost(cVQMRegionViewCity& record);
    void InitSignpost(cVQMRegionViewCity& record, cIVQMRegionalCity* city);
    void MoveSignpost(cVQMRegionViewCity& record);
    bool WantsSignpost(const cVQMRegionViewCity& record, cIVQMRegionalCity* city) const;

    int32 mRegionIndex = 0;
    cJXAutoRefCount<cIHBBuffer> mpBackground;
    cVQMRegionViewCity* mpSelected = nullptr;
    int32 mScrollX = 0;
    int32 mScrollY = 0;
    uint32 mSignpostLayout = 0;
    uint32 mSignpostWindowID = 0;
    uint32 mGridColor = 0x808080;
    uint32 mSelectionColor = 0xFFFF00;
    std::vector<cVQMRegionViewCity*> mCities;
    cJXAutoRefCount<cVQMTiledScrollingCanvas> mpCanvas;
    bool mbSignpostsForEstablished = true;
    bool mbSignpostsForEmpty = false;
    bool mbGrid = true;
    bool mbLabels = false;
    bool mbLabelsOnSelection = false;
    bool mbTutorialArrow = true;
    int32 mMapMode = 0;
    cJXAutoRefCount<cIHBBuffer> mpMapIcons[2];
};
