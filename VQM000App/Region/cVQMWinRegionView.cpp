/*
 * Keeps the list of city records and the view state that decides how they are drawn, and answers
 * which city lies under a point. Records are placed in region-image pixels; subtracting the scroll
 * position gives window pixels. Painting only copies from the tiled canvas, so whatever changes
 * the picture must invalidate the canvas and ask the renderer for a redraw. The view holds plain
 * pointers to the records and never deletes them.
 */
#include "VQM000App/Region/cVQMWinRegionView.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Windows/VQMWindowChildren.h"

#include <algorithm>
#include <cmath>

namespace
{
void RequestFullRedraw()
{
    // Does nothing while no renderer is published, as when the 3D scene could not be made.
    if (cIVQM3DRender* renderer = WL::spRenderer)
        renderer->ForceFullRedraw();
}
} // namespace

cVQMWinRegionView::~cVQMWinRegionView()
{
    // The canvas was given this view as its source and is reference counted, so it is shut down
    // here in case Shutdown never ran.
    if (mpCanvas)
        mpCanvas->Shutdown();
}

bool cVQMWinRegionView::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    SetID(kWindowID);
    if (!InitCanvas())
        return false;
    SetFlag(PBuff, false);
    SetFlag(AcceptFocus, false);
    cWLBuffer background(cWLBuffer::kImageResourceType, kBackgroundGroup, kBackgroundInstance,
                         cHBBufferColorType::eColorType(1), false);
    // A missing background is tolerated, whereas a canvas that cannot be set up fails Init.
    if (background.Load())
        mpBackground = background.GetBuffer();
    LoadMapIcons();
    return true;
}

bool cVQMWinRegionView::InitCanvas()
{
    // Also called by SetArea, so an existing canvas is kept and only set up again for the new
    // size. An empty area counts as 1 x 1.
    if (!mpCanvas)
        mpCanvas = cJXAutoRefCount<cVQMTiledScrollingCanvas>(new cVQMTiledScrollingCanvas);
    const cJXRect& area = GetArea();
    if (!mpCanvas->Init(std::max(area.Width(), 1), std::max(area.Height(), 1), kTileSize, kTileSize, this))
        return false;
    // Puts the newly set up canvas back at the view's scroll position.
    mpCanvas->ScrollTo(mScrollX, mScrollY);
    return true;
}

bool cVQMWinRegionView::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    // Comes first because it removes the signposts and still invalidates the canvas, which is
    // dropped just below.
    ClearCities();
    if (mpCanvas)
        mpCanvas->Shutdown();
    mpCanvas = nullptr;
    mpBackground = nullptr;
    for (cJXAutoRefCount<cIHBBuffer>& icon : mpMapIcons)
        icon = nullptr;
    return cHBWin::Shutdown();
}

bool cVQMWinRegionView::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool set = cHBWin::SetArea(left, top, right, bottom);
    // Before Init there is no canvas, and Init then picks up the current area itself.
    if (mpCanvas)
        InitCanvas();
    return set;
}

bool cVQMWinRegionView::HBPaint()
{
    if (mpCanvas)
        mpCanvas->Render(GetDrawContext(), GetAreaToDrawTo().left, GetAreaToDrawTo().top);
    return true;
}

bool cVQMWinRegionView::is_point_transparent(int32 x, int32 y)
{
    // The child lookup takes screen coordinates: in a window at (100, 50), point (10, 5) is looked
    // up at (110, 55).
    const cJXRect& screen = GetAreaAbsolute();
    return !nVQMUI::GetChildWindowForCursorPos(this, screen.left + x, screen.top + y);
}

void cVQMWinRegionView::SetColors(uint32 grid, uint32 selection)
{
    mGridColor = grid;
    mSelectionColor = selection;
    InvalidateAllRegions();
}

void cVQMWinRegionView::AddCity(cVQMRegionViewCity* record)
{
    if (!record)
        return;
    // Listed before the invalidation, so the calls below already include the new record. The order
    // of the list is also the stacking order GetCityAtPoint relies on.
    mCities.push_back(record);
    InvalidateRegion(record);
    UpdateCity(record);
}

void cVQMWinRegionView::ClearCities()
{
    // The selection points at one of the records, so it must not outlive the list. Signposts are
    // removed while the records can still be reached through it.
    mpSelected = nullptr;
    for (cVQMRegionViewCity* record : mCities)
        RemoveSignpost(*record);
    mCities.clear();
    InvalidateAllRegions();
}

void cVQMWinRegionView::UpdateCity(cVQMRegionViewCity* record)
{
    if (!record)
        return;
    // InvalidateAllRegions resets this only for listed records; setting it here covers a record
    // that is not in the list.
    record->mbComposed = false;
    // Stopped before the list is cleared, since clearing drops the references needed to stop them.
    for (const cJXAutoRefCount<cIVQMVisualEffect>& effect : record->mEffects)
        effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    record->mEffects.clear();
    InvalidateAllRegions();
    PlaceMapIcons(*record, RegionalCityAt(*record));
}

void cVQMWinRegionView::SetScrollPos(int32 x, int32 y)
{
    if (x == mScrollX && y == mScrollY)
        return;
    // Stored before the signposts move, because window positions are worked out from these two
    // members.
    mScrollX = x;
    mScrollY = y;
    for (cVQMRegionViewCity* record : mCities)
        MoveSignpost(*record);
    if (mpCanvas)
        mpCanvas->ScrollTo(x, y);
}

void cVQMWinRegionView::GetRegionPlayfieldRect(const cVQMRegionViewCity& record, cJXRect& rect)
{
    const int32 width = record.mpImage ? int32(record.mpImage->Width()) : 0;
    const int32 height = record.mpImage ? int32(record.mpImage->Height()) : 0;
    // The anchor is the bottom-left corner of the image. Anchor (100.7, 300.2) with a 90 x 60
    // image gives (100, 240, 190, 300). Floor keeps the rounding in one direction below zero too:
    // -0.5 becomes -1. Without an image the rectangle is empty.
    const int32 left = int32(std::floor(record.mAnchorX));
    const int32 top = int32(std::floor(record.mAnchorY)) - height;
    rect = {left, top, left + width, top + height};
}

void cVQMWinRegionView::GetRegionScreenRect(const cVQMRegionViewCity& record, cJXRect& rect) const
{
    GetRegionPlayfieldRect(record, rect);
    rect = {rect.left - mScrollX, rect.top - mScrollY, rect.right - mScrollX, rect.bottom - mScrollY};
}

cVQMRegionViewCity* cVQMWinRegionView::GetCityAtPoint(int32 x, int32 y) const
{
    // Goes backwards because later records are drawn over earlier ones, so the top one wins.
    for (auto record = mCities.rbegin(); record != mCities.rend(); ++record)
    {
        cJXRect rect;
        GetRegionScreenRect(**record, rect);
        if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
            continue;
        // Shape spans come in pairs of row-and-column keys; a point lies
        // inside when the first key past it ends a run.
        const uint32 key = (uint32(y - rect.top) << 16 | uint32(x - rect.left)) + 1;
        const std::vector<uint32>& spans = (*record)->mShapeSpans;
        // The spans must be sorted, with run ends exclusive. For a run on row 2 from column 5 to
        // 9, the list is 0x20005, 0x20009. Column 5 searches for 0x20006 and finds index 1, which
        // is odd and so inside. Column 4 finds index 0 and column 9 finds nothing, so both are
        // outside. A record without spans is never hit.
        const auto found = std::lower_bound(spans.begin(), spans.end(), key);
        if (found != spans.end() && (found - spans.begin()) % 2 == 1)
            return *record;
    }
    return nullptr;
}

void cVQMWinRegionView::SelectCity(int32 x, int32 y)
{
    cVQMRegionViewCity* city = GetCityAtPoint(x, y);
    if (city == mpSelected)
        return;
    cVQMRegionViewCity* old = mpSelected;
    // Set before either city is invalidated, so both are refreshed against the new selection. A
    // point over no city clears the selection.
    mpSelected = city;
    if (city)
        InvalidateRegion(city);
    if (old)
        InvalidateRegion(old);
}

void cVQMWinRegionView::ClearSelection()
{
    cVQMRegionViewCity* old = mpSelected;
    mpSelected = nullptr;
    if (old)
        InvalidateRegion(old);
}

void cVQMWinRegionView::InvalidateRegion(cVQMRegionViewCity* record)
{
    if (!record)
        return;
    cJXRect rect;
    // The canvas caches tiles in region-image coordinates, so the rectangle is passed without the
    // scroll offset.
    GetRegionPlayfieldRect(*record, rect);
    if (mpCanvas)
        mpCanvas->InvalidateRect(rect);
    RequestFullRedraw();
    UpdateSignpost(*record);
}

void cVQMWinRegionView::InvalidateAllRegions()
{
    if (mpCanvas)
        mpCanvas->InvalidateAll();
    // Unlike InvalidateRegion, this also has every listed record composed again, but it leaves the
    // signposts alone.
    for (cVQMRegionViewCity* record : mCities)
        record->mbComposed = false;
    RequestFullRedraw();
}

void cVQMWinRegionView::EnableGrid(bool on)
{
    mbGrid = on;
    InvalidateAllRegions();
}

void cVQMWinRegionView::EnableLabels(bool on, bool alsoOnSelection)
{
    mbLabels = on;
    mbLabelsOnSelection = alsoOnSelection;
    InvalidateAllRegions();
}

void cVQMWinRegionView::SetMapMode(int32 mode)
{
    mMapMode = mode;
    InvalidateAllRegions();
}

void cVQMWinRegionView::SetSignpostMode(bool forEstablished, bool forEmpty)
{
    // Only stores the flags: unlike SetSignpostType, this updates no signposts itself.
    mbSignpostsForEstablished = forEstablished;
    mbSignpostsForEmpty = forEmpty;
}

void cVQMWinRegionView::SetSignpostType(uint32 layout, uint32 windowID)
{
    // Both values are stored before the loop, so every signpost is updated with the new pair.
    mSignpostLayout = layout;
    mSignpostWindowID = windowID;
    for (cVQMRegionViewCity* record : mCities)
        UpdateSignpost(*record);
}

cIVQMRegionalCity* cVQMWinRegionView::RegionalCityAt(const cVQMRegionViewCity& record) const
{
    // Looked up afresh on each call, so no city pointer is kept. A missing link anywhere from app
    // to tile gives null, which callers must expect.
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    cIVQMRegion* region = nation ? nation->GetRegion(mRegionIndex) : nullptr;
    cIVQMRegion::tCityHolder* holder = region ? region->GetCity(record.mTileX, record.mTileZ) : nullptr;
    return holder ? static_cast<cIVQMRegionalCity*>(*holder) : nullptr;
}
