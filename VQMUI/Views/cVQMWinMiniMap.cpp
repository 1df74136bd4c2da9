/*
 * Keeps the mini map's data current and decides when its picture is composed again. Messages from
 * the city mostly just mark blocks dirty or set the update and repaint flags; animation ticks then
 * call Update about once a second, which rebuilds terrain, adds networks, composes and invalidates
 * the window with its parents. OnCityInit and OnCityShutdown bracket the per-city state: cell
 * counts, network cache, tick registration and the terrain map. An empty terrain map means there
 * is nothing to update, and hiding the window frees it.
 */
#include "VQMUI/Views/cVQMWinMiniMap.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Views/VQMMiniMapShading.h"
#include "VQMUI/Views/VQMViewStateMessage.h"
#include "VQMUI/Views/cVQMSurfaceNetworkOccupantFilter.h"
#include "VQMUI/Windows/VQMColorRamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32 kMsgSeaLevel = 0x89171496;
constexpr uint32 kMsgTerrainChanged = 0x278E6003;
constexpr uint32 kMsgTerrainRedrawn = 0x678E6E3A;
constexpr uint32 kMsgZonesPlaced = 0x07699455;
constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
constexpr uint32 kMsgViewScrolled = 0xA6B79612;
constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
constexpr uint32 kMsgCityClose = 0x26D31EC2;
constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
// The two occupant messages are missing here because HookOccupantMessages adds them separately,
// while networks are drawn.
constexpr uint32 kSubscribed[] = {kMsgSeaLevel,     kMsgTerrainChanged,      kMsgTerrainRedrawn,
                                  kMsgZonesPlaced,  kMsgViewRotatedOrZoomed, kMsgViewScrolled,
                                  kMsgPostCityInit, kMsgCityClose,           kMsgExemplarChanged};
constexpr uint32 kPropHeightRamp = 0xEA3573AF;
constexpr uint32 kPropWaterRamp = 0x6B733233;
constexpr uint32 kPictureColorType = 9;
constexpr uint8 kFillRed = 100, kFillGreen = 100, kFillBlue = 127;
constexpr uint32 kDefaultZone = 0xE57300;
constexpr uint32 kResidentialZone = 0x00EC00;
constexpr uint32 kCommercialZone = 0x7979FF;
constexpr uint32 kIndustrialZone = 0xC7BC00;

uint32 Opaque(uint32 rgb)
{
    // Zero stays zero and so means undrawn; other colours become opaque, as 0x7979FF becomes
    // 0xFF7979FF.
    return rgb == 0 ? 0 : (rgb & 0x00FFFFFF) | 0xFF000000;
}

} // namespace

cVQMWinMiniMap::cVQMWinMiniMap() = default;

cVQMWinMiniMap::~cVQMWinMiniMap() = default;

bool cVQMWinMiniMap::QueryInterface(uint32 iid, void** out)
{
    // Other IDs, the unknown interface included, go to the base window, so the object has one
    // identity.
    if (iid != cIVQMWinMiniMap::kIID && iid != cIHBMessageTarget2::kIID)
        return cHBWin::QueryInterface(iid, out);
    if (!out)
        return false;
    if (iid == cIVQMWinMiniMap::kIID)
        *out = static_cast<cIVQMWinMiniMap*>(this);
    else
        *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cVQMWinMiniMap::AddRef()
{
    // The three bases share the window's count; a second counter would let one interface delete
    // the object under another.
    return cHBWin::AddRef();
}

uint32 cVQMWinMiniMap::Release()
{
    return cHBWin::Release();
}

void cVQMWinMiniMap::SetOverlay(cIHBBuffer* overlay)
{
    mpOverlay = overlay;
    // The terrain is not marked dirty, as an overlay changes just the composed picture.
    mbNeedsUpdate = true;
}

void cVQMWinMiniMap::SetDefaultZoneColor(uint32 rgb)
{
    // Unlike SetZoneColor, a colour of 0 becomes opaque black here. Entry 0 is cleared afterwards
    // so that cells without a zone stay undrawn.
    std::fill(std::begin(mZoneColors), std::end(mZoneColors), (rgb & 0x00FFFFFF) | 0xFF000000);
    mZoneColors[0] = 0;
}

void cVQMWinMiniMap::SetDefaultZoneColorToTrans()
{
    std::fill(std::begin(mZoneColors), std::end(mZoneColors), 0u);
}

void cVQMWinMiniMap::SetZoneColor(uint32 zone, uint32 rgb)
{
    // Setting a colour marks no block dirty; SetFlags does, even when called with 0 and 0.
    if (zone < 16)
        mZoneColors[zone] = Opaque(rgb);
}

void cVQMWinMiniMap::SetFlags(uint32 clear, uint32 set)
{
    // This must come before the change, because unhooking tests the network flag the messages were
    // hooked under. Update hooks them again.
    UnhookOccupantMessages();
    // With flags 7, clear 4 and set 4 keep the outline on, while clear 0 and set 4 toggle it off
    // and leave 3.
    mFlags = (mFlags & ~clear) ^ set;
    MarkAllDirty();
}

void cVQMWinMiniMap::MarkAllDirty()
{
    // One word per row of blocks and one bit per column; the low 16 bits are the ones in use.
    std::fill(std::begin(mDirtyBlocks), std::end(mDirtyBlocks), 0xFFFFFFFFu);
    mbTerrainDirty = true;
    mbNeedsUpdate = true;
}

bool cVQMWinMiniMap::IsBlockDirty(int32 x, int32 z) const
{
    return x >= 0 && z >= 0 && x < kDirtyBlocks && z < kDirtyBlocks && (mDirtyBlocks[z] >> x & 1) != 0;
}

bool cVQMWinMiniMap::Init()
{
    if (mbInitialised)
        return true;
    if (mMapSize > 0 && !MakePicture())
        return false;
    if (!cHBWin::Init())
    {
        // The initialised mark is still false here, so Shutdown does not remove subscriptions that
        // were not made.
        Shutdown();
        return false;
    }
    mbInitialised = true;
    Subscribe(true);
    std::fill(std::begin(mHeightPalette), std::end(mHeightPalette), 0u);
    std::fill(std::begin(mWaterPalette), std::end(mWaterPalette), 0u);
    SetDefaultZoneColor(kDefaultZone);
    // Zones 1 to 3, 4 to 6 and 7 to 9 get their group's colour; 10 to 15 keep the default.
    for (uint32 zone = 1; zone <= 3; ++zone)
    {
        SetZoneColor(zone, kResidentialZone);
        SetZoneColor(zone + 3, kCommercialZone);
        SetZoneColor(zone + 6, kIndustrialZone);
    }
    LoadTunableValues();
    // Picks up a city that is already open. Without one it returns at once, and the city-init
    // message calls it later.
    OnCityInit();
    return true;
}

// The picture is made at the map's size and filled with the colour shown
// before the city has been drawn.
bool cVQMWinMiniMap::MakePicture()
{
    cJXAutoRefCount<cIHBBuffer> picture;
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics || !graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(picture.AsPPVoidParam())) ||
        !picture)
        picture = new cHBBuffer;
    if (!picture->Init(uint32(mMapSize), uint32(mMapSize),
                       {cHBBufferColorType::eColorType(kPictureColorType), 32}))
        return false;
    picture->Fill(picture->ConvertRGBValueToNative(kFillRed, kFillGreen, kFillBlue), nullptr);
    // The member changes after Init has succeeded, so a failure leaves the former picture in
    // place.
    mpPicture = picture;
    return true;
}

bool cVQMWinMiniMap::Shutdown()
{
    UnhookOccupantMessages();
    if (mbInitialised)
        Subscribe(false);
    OnCityShutdown();
    mbInitialised = false;
    if (mpPicture)
        mpPicture->Shutdown();
    mpPicture = nullptr;
    mpOverlay = nullptr;
    return cHBWin::Shutdown();
}

void cVQMWinMiniMap::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kSubscribed)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

bool cVQMWinMiniMap::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool set = cHBWin::SetArea(left, top, right, bottom);
    const int32 side = std::min(right - left, bottom - top);
    int32 size = 0;
    // Finds the largest power of two that fits the shorter side: 200 gives 128, 128 gives 128 and
    // 1 gives 1. An empty area gives 0, which InitTZMap refuses.
    if (side > 0)
        for (size = 1; size <= side / 2; size *= 2)
        {
        }
    mMapSize = size;
    if (!mTZMap.empty())
        OnCityInit();
    return set;
}

void cVQMWinMiniMap::InvalidateTZMapRect(int32 left, int32 top, int32 right, int32 bottom)
{
    // Edges are inclusive cells, so 10 to 40 touches blocks 0 to 2. Negative cells count as 0, and
    // the loops stop at the last block to keep the row index and bit shift in range.
    auto block = [](int32 cell) { return std::clamp(cell, 0, 0x7FFFFFFF) / VQMMiniMapShading::kBlockCells; };
    for (int32 z = block(top); z <= std::min(block(bottom), kDirtyBlocks - 1); ++z)
        for (int32 x = block(left); x <= std::min(block(right), kDirtyBlocks - 1); ++x)
            mDirtyBlocks[z] |= 1u << x;
    mbTerrainDirty = true;
    mbNeedsUpdate = true;
}

void cVQMWinMiniMap::InvalidateFromTerrainMessage(cIHBMessage2Standard& message)
{
    // Each word packs two cells: the first holds left and right, the second top and bottom, high
    // half first. A first word of 0x00100020 means columns 16 to 32.
    const uint32 first = uint32(message.GetData1()), second = uint32(message.GetData2());
    InvalidateTZMapRect(int32(first >> 16), int32(second >> 16), int32(first & 0xFFFF),
                        int32(second & 0xFFFF));
}

void cVQMWinMiniMap::LoadTunableValues()
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cHBPersistResourceKey key{cIKZResExemplar::kType, kTuningGroup, kTuningInstance};
    if (WL::spRM && WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
        exemplar)
    {
        const cIKZPropertyHolder* tuning = exemplar->AsIKZPropertyHolder();
        std::vector<uint32> ramp;
        // A missing property leaves its palette as it was. Height colours lose their alpha, while
        // water colours keep theirs as the opacity BlendWater reads.
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropHeightRamp, ramp))
        {
            nVQMUI::InterpolateRampToPalette(mHeightPalette, 256, ramp.data(),
                                             int(std::min<size_t>(ramp.size(), 0x7FFFFFFF)));
            for (uint32& entry : mHeightPalette)
                entry &= 0x00FFFFFF;
        }
        if (cKZPropertyHelp::GetPropertyValue(tuning, kPropWaterRamp, ramp))
            nVQMUI::InterpolateRampToPalette(mWaterPalette, 256, ramp.data(),
                                             int(std::min<size_t>(ramp.size(), 0x7FFFFFFF)));
    }
    MarkAllDirty();
}

int32 cVQMWinMiniMap::Rotation()
{
    int zoom = 0, rotation = 0;
    if (WL::spView3D)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
    return rotation & 3;
}

void cVQMWinMiniMap::OnCityInit()
{
    cIVQMCity* city = WL::City();
    // Init and the city-init message can both get here for the same city; the second call must not
    // register for ticks again.
    if (mbCityInitialised || !city)
        return;
    mbCityInitialised = true;
    InitTZMap();
    mCellsX = city->CellCountX();
    mCellsZ = city->CellCountZ();
    // Two bits per cell, rounded up to whole words: 64 × 64 cells take 256 words. Zero means
    // nothing is known yet about a cell.
    mNetworkCache.assign((size_t(std::max(mCellsX, 0)) * size_t(std::max(mCellsZ, 0)) * 2 + 31) / 32, 0u);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, 0);
    HookOccupantMessages();
}

void cVQMWinMiniMap::InitTZMap()
{
    cIVQMCity* city = WL::City();
    const int32 cells = city ? city->CellCountX() : 0;
    // A cell count of 0 would keep the doubling loop below running forever, so it must be refused
    // here.
    if (cells <= 0 || (city && city->CellCountZ() <= 0) || mMapSize <= 0)
        return;
    if (mTZMap.size() != size_t(mMapSize) * size_t(mMapSize))
        mTZMap.assign(size_t(mMapSize) * size_t(mMapSize), 0u);
    if (!mpPicture || int32(mpPicture->Width()) != mMapSize)
        MakePicture();
    // The shift is the number of halvings from cells to pixels, negative for doublings: 256 cells
    // on 64 pixels give 2, 64 cells on 256 give −2. ScaleBlock copies nothing beyond those two
    // limits.
    mShift = 0;
    for (int32 c = cells; c > mMapSize; c /= 2)
        ++mShift;
    for (int32 c = cells; c < mMapSize; c *= 2)
        --mShift;
    MarkAllDirty();
}

void cVQMWinMiniMap::OnCityShutdown()
{
    // Both the city-close message and Shutdown call this, so a repeated call must do nothing.
    if (!mbCityInitialised)
        return;
    UnhookOccupantMessages();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, 0);
    FreeTZMap();
    mbCityInitialised = false;
    mCellsX = mCellsZ = 0;
}

void cVQMWinMiniMap::FreeTZMap()
{
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<uint32>().swap(mTZMap);
}

void cVQMWinMiniMap::HookOccupantMessages()
{
    if (!mbCityInitialised)
        return;
    if (!mbOccupantMessagesHooked && (mFlags & kFlagNetworks) && WL::spMS2)
        for (uint32 type : {kMsgOccupantInserted, kMsgOccupantRemoved})
            WL::spMS2->AddNotification(this, type);
    // The mark is set even when networks are off and nothing was added; the flag test in
    // UnhookOccupantMessages covers that case.
    mbOccupantMessagesHooked = true;
}

void cVQMWinMiniMap::UnhookOccupantMessages()
{
    if (mbOccupantMessagesHooked && (mFlags & kFlagNetworks) && WL::spMS2)
        for (uint32 type : {kMsgOccupantInserted, kMsgOccupantRemoved})
            WL::spMS2->RemoveNotification(this, type);
    mbOccupantMessagesHooked = false;
}

bool cVQMWinMiniMap::IsShownWithAncestors()
{
    // A window can be visible itself while a hidden parent keeps it off the screen, so the whole
    // chain is checked.
    for (cIHBWin* window = this; window; window = window->GetParentWin())
        if (!window->IsVisible())
            return false;
    return true;
}

bool cVQMWinMiniMap::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgSeaLevel:
    case kMsgTerrainChanged:
    case kMsgTerrainRedrawn:
        InvalidateFromTerrainMessage(standard);
        break;
    case kMsgZonesPlaced:
        if (const auto* cells = static_cast<const cJXRect*>(standard.GetVoid2()))
            InvalidateTZMapRect(cells->left, cells->top, cells->right, cells->bottom);
        break;
    case kMsgViewRotatedOrZoomed:
        OnViewChange(standard);
        break;
    case kMsgViewScrolled:
        // Scrolling leaves the terrain and zones valid, so the next tick just repaints.
        mbNeedsRepaint = true;
        break;
    case kMsgPostCityInit:
        OnCityInit();
        Update();
        // Update may return early without invalidating, so the repaint is asked for here as well.
        InvalidateSelfAndParents();
        break;
    case kMsgCityClose:
        OnCityShutdown();
        break;
    case kMsgExemplarChanged:
        if (uint32(standard.GetData1()) == kTuningGroup && uint32(standard.GetData2()) == kTuningInstance)
            LoadTunableValues();
        break;
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        OnOccupantMessage(standard, message->GetType() == kMsgOccupantInserted);
        break;
    // Ticks are not in the subscribed list; they come from registering with the tick manager in
    // OnCityInit.
    case kVQMMessageAnimationTick:
        OnAnimationTick(standard);
        break;
    default:
        return false;
    }
    return true;
}

void cVQMWinMiniMap::OnViewChange(cIHBMessage2Standard& message)
{
    // The light turns with the view, so a new rotation makes the shading of every block stale. A
    // zoom needs just a repaint.
    if (VQMViewStateRotation(message.GetVoid1()) != VQMViewStateRotation(message.GetVoid2()))
        MarkAllDirty();
    if (VQMViewStateZoom(message.GetVoid1()) != VQMViewStateZoom(message.GetVoid2()))
        mbNeedsRepaint = true;
}

void cVQMWinMiniMap::OnOccupantMessage(cIHBMessage2Standard& message, bool inserted)
{
    auto* occupant = static_cast<cIVQMOccupant*>(message.GetVoid1());
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (uint32(message.GetData3()) != cIVQMOccupant::kTypeNetwork || !occupant ||
        !occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return;
    uint32 x = 0, z = 0;
    piece->GetOccupiedCell(x, z);
    // The unsigned comparison also rejects every cell after a city has closed, when both counts
    // are 0.
    if (x >= uint32(mCellsX) || z >= uint32(mCellsZ))
        return;
    // Cell (3, 2) in a city 64 cells wide has bit 262, which is bit 6 of word 8. Clearing the
    // known bit makes the cell's other bit out of date.
    const size_t known = (size_t(z) * size_t(mCellsX) + x) * 2;
    if (known / 32 < mNetworkCache.size())
        mNetworkCache[known / 32] &= ~(1u << (known % 32));
    // A new piece needs just another update, but a removed one leaves ground to be rebuilt, so its
    // block is marked dirty.
    if (inserted)
        mbNeedsUpdate = true;
    else
        InvalidateTZMapRect(int32(x), int32(z), int32(x), int32(z));
}

void cVQMWinMiniMap::OnAnimationTick(cIHBMessage2Standard& message)
{
    if (!IsShownWithAncestors())
    {
        FreeTZMap();
        return;
    }
    const uint32 bits = uint32(message.GetData3());
    float elapsed = 0;
    static_assert(sizeof(elapsed) == sizeof(bits));
    // The tick length travels as the bits of a float in an integer; copying the bytes reads it
    // without converting the value.
    std::memcpy(&elapsed, &bits, sizeof(elapsed));
    if (std::isfinite(elapsed) && elapsed > 0)
        mTickTime += elapsed;
    // The remainder is dropped, not carried over: with ticks of 300 ms the update comes on every
    // fourth, at 1200.
    if (mTickTime > kPeriod)
    {
        mTickTime = 0;
        Update();
        cIVQMCitySituationManager* situations = WL::City() ? WL::City()->GetCitySituationManager() : nullptr;
        if ((mFlags & kFlagMissionMarker) && situations && situations->GetActiveSituation())
            mbNeedsRepaint = true;
    }
    // Tested after Update, which clears the flag once it has invalidated the window, so a tick
    // does not normally do so twice.
    if (mbNeedsRepaint)
    {
        InvalidateSelfAndParents();
        mbNeedsRepaint = false;
    }
}

void cVQMWinMiniMap::Update()
{
    if (!IsShownWithAncestors())
    {
        FreeTZMap();
        return;
    }
    // Returning here leaves the update flag set, so the work waits until there is a map and a
    // picture.
    if (mTZMap.empty() || !mbNeedsUpdate || !mpPicture)
        return;
    const int32 rotation = Rotation();
    // With the overlay shown alone, the terrain and network steps are skipped.
    if (mpOverlay && (mFlags & kFlagOverlayAlone))
        Compose(rotation);
    else
    {
        // Terrain comes before networks, so that the network pass works on blocks already rebuilt.
        if (mbTerrainDirty)
            UpdateTerrainAndZoneMap();
        if (mFlags & kFlagNetworks)
            NetworkPass();
        Compose(rotation);
    }
    mbNeedsUpdate = false;
    // The panel around the map is drawn as a whole: it repaints with it, or
    // the new picture would not reach the screen.
    InvalidateSelfAndParents();
    mbNeedsRepaint = false;
    // SetFlags unhooks the occupant messages, and the next completed update hooks them again under
    // the new flags. If they are already hooked, this adds nothing.
    HookOccupantMessages();
}
