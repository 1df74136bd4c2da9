/*
 * Fades, selects and draws the indicators, driven by Update, which measures the time since the
 * last drawn frame and passes it on. DrawIndicators rebuilds the clip list from the windows over
 * the view, then takes each indicator through fading, the visibility checks and, unless it has a
 * 3D model, the choice between quads in the world and a 2D icon. Each 2D icon placed goes into the
 * clip list, so earlier indicators get first pick of the free places. The last rectangle stays in
 * the TrackInfo, where a locked indicator finds it in the next frame.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cVQMViewLevelInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A full fade takes 500 milliseconds; a frame of 20 milliseconds changes alpha by 0.04.
constexpr float kFadePerMillisecond = 2.0f / 1000.0f;
constexpr float kGoneAlpha = 0.01f;
constexpr float kPointerSquareHalf = 32.0f;
// Child windows that icons may cover: the view's own layers.
constexpr uint32 kCoverableWindows[] = {0x4C30E4FA, 0xAA32BCE6, 0xEA8CAD14};
constexpr uint32 kCoverableWindowParam = 0xE6E998FE;

// Laid out as kGDVertexFormatV3F_T2F needs it, three position floats and then two texture floats,
// because DrawQuad hands the array over untyped.
struct cScreenVertex
{
    float x, y, z, u, v;
};

// The 2D quad of the side centred on the point, its lower edge turned
// towards the pointer's direction (dx, dy).
void TurnedSquare(cScreenVertex (&quad)[4], float cx, float cy, float half, float dx, float dy)
{
    const float length = std::hypot(dx, dy);
    // The turn that brings the lower edge's direction (0, 1) onto (dx, dy). A pointer straight to
    // the right, (1, 0), gives sine -1 and cosine 0, which moves the lower edge to the right side.
    // At zero distance the square stays upright, which also avoids a division by zero.
    const float sine = length > 0 ? -dx / length : 0.0f;
    const float cosine = length > 0 ? dy / length : 1.0f;
    const float corners[4][4] = {
        {-half, half, 0, 1}, {half, half, 1, 1}, {half, -half, 1, 0}, {-half, -half, 0, 0}};
    for (size_t i = 0; i < 4; ++i)
    {
        const float x = corners[i][0], y = corners[i][1];
        quad[i] = {cx + x * cosine - y * sine, cy + x * sine + y * cosine, 0.0f, corners[i][2],
                   corners[i][3]};
    }
}

bool ChildWindowCoverable(cIHBWin* child)
{
    const uint32 id = child->GetID();
    if (std::find(std::begin(kCoverableWindows), std::end(kCoverableWindows), id) !=
        std::end(kCoverableWindows))
        return true;
    // A window outside the list counts too when it carries this parameter; the value itself is not
    // read.
    cIHBVariant* parameter = nullptr;
    return child->GetParam(kCoverableWindowParam, &parameter);
}

struct cChildWindowWalk
{
    cVQMIndicatorClipList* clipList;
    int32 viewWidth, viewHeight;
};

bool AddChildWindow(cIHBWin*, uint32, void* child, void* data)
{
    auto* walk = static_cast<cChildWindowWalk*>(data);
    // The cast relies on EnumChildren being asked for cIHBWin::kIID.
    auto* window = static_cast<cIHBWin*>(child);
    if (!window || !window->IsVisible() || ChildWindowCoverable(window))
        return true;
    const cJXRect& area = window->GetAreaAbsolute();
    // Only a window smaller than the view in at least one direction is added: over a view of 1024
    // by 768 a bar of 1024 by 100 is, a child of 1024 by 768 is not.
    if (area.right - area.left < walk->viewWidth || area.bottom - area.top < walk->viewHeight)
        walk->clipList->AddWindow(area);
    return true;
}
} // namespace

float cVQMDispatchVehicleView::sStoppedMilliseconds = 0;

bool cVQMDispatchVehicleView::Update(VQMDrawContext* context)
{
    // The time is held in a static and zeroed only after DrawIndicators has used it. The early
    // returns below neither spend it nor restart the timer.
    if (sTimer.IsRunning())
    {
        sStoppedMilliseconds = float(sTimer.GetElapsed()) / 1000.0f;
        sTimer.Reset();
    }
    const cIVQMRenderProperties* properties = context ? context->GetRenderProperties() : nullptr;
    if (!context || (properties && properties->BoolValue(cIVQMRenderProperties::kRenderSnapshot)))
        return true;
    if (WL::spView3D && WL::spView3D->GetCurrentViewLevel() != cVQMViewLevelInformation::kNormalViewLevel)
        return true;
    DrawIndicators(context, sStoppedMilliseconds);
    sStoppedMilliseconds = 0;
    sTimer.Restart();
    return true;
}

void cVQMDispatchVehicleView::BuildWindowClipList(VQMDrawContext* context)
{
    cIHBWin* window = WL::spView3DWin;
    if (!window)
    {
        // Without the window the camera's viewport serves as the area, starting at the origin;
        // without a camera as well, the area is empty.
        float width = 0, height = 0;
        if (const cQ3DCamera* camera = context->GetCamera())
            camera->GetViewport(width, height);
        mClipList.Reset({0, 0, int32(width), int32(height)});
        return;
    }
    const cJXRect& area = window->GetAreaAbsolute();
    mClipList.Reset(area);
    mClipList.AddWindow(area);
    cChildWindowWalk walk{&mClipList, area.right - area.left, area.bottom - area.top};
    window->EnumChildren(cIHBWin::kIID, AddChildWindow, &walk);
}

void cVQMDispatchVehicleView::DrawIndicators(VQMDrawContext* context, float dt)
{
    BuildWindowClipList(context);
    std::array<uint32, kTrackerTypeCount> drawn{};
    // Counts the icons at each building within this frame, so that ScreenRect can give each its
    // own place around it.
    std::map<const cIVQMOccupant*, int> buildingIcons;
    for (auto entry = mIndicators.begin(); entry != mIndicators.end();)
    {
        // Stepping on before the work keeps the loop's iterator valid when RemoveTrackInfo takes
        // the current entry out.
        const auto current = entry++;
        TrackInfo& info = current->second;
        // Comes before the visibility checks, so a hidden indicator goes on fading and is removed
        // as well.
        if (!AdvanceAlpha(info, dt))
        {
            // A reference of its own, because info goes with its entry and the sorting still needs
            // the occupant.
            const cJXAutoRefCount<cIVQMOccupant> occupant = info.occupant;
            RemoveTrackInfo(current);
            SortIndicatorPriority(occupant);
            continue;
        }
        if (!IsDrawn(info, drawn))
            continue;
        cJXAutoRefCount<cIVQMAutomaton> automaton;
        // This takes effect in the next frame's AdvanceAlpha, and there only for an indicator that
        // also has kFlagFades.
        if (AutomatonOf(info.occupant, automaton) && automaton->CheckAutomataFlag(kAutomatonDone))
            info.flags |= kFlagFadingOut;
        if (info.flags & kFlagModel)
        {
            Update3DModelIndicator(context, info, dt);
            continue;
        }
        const cQ3DVector3 anchor = Anchor(info);
        cJXRect rect;
        if (ScreenRect(context, info, anchor, buildingIcons, rect))
            DrawInWorld(context, info, anchor, rect);
        else
            DrawIcon(context, info, anchor, rect);
    }
}

// False when the indicator has faded out and goes.
bool cVQMDispatchVehicleView::AdvanceAlpha(TrackInfo& info, float dt)
{
    if (info.flags & kFlagFades)
    {
        if (info.flags & kFlagFadingOut)
        {
            info.alpha = std::max(0.0f, info.alpha - kFadePerMillisecond * dt);
            // From full alpha this point comes after about 495 milliseconds.
            if (info.alpha < kGoneAlpha)
                return false;
        }
        else
            info.alpha = std::min(1.0f, info.alpha + kFadePerMillisecond * dt);
    }
    if (info.flags & kFlagFlashing)
    {
        // The phase and the duration are in seconds, dt in milliseconds.
        info.flashPhase += dt / 1000.0f;
        if (info.flashPhase > info.flashDuration)
            info.flashPhase = 0;
        // Alpha falls from 1 to 0 along a quarter of a cosine wave and jumps back to 1 at the
        // restart: with a duration of 2, a phase of 1 gives about 0.71. It replaces the value the
        // fade has just reached. The duration has to be above zero.
        info.alpha = std::cos(info.flashPhase / info.flashDuration * std::numbers::pi_v<float> / 2);
    }
    return true;
}

bool cVQMDispatchVehicleView::IsDrawn(const TrackInfo& info,
                                      std::array<uint32, kTrackerTypeCount>& drawn) const
{
    const uint32 needed = kFlagEnabled | kFlagChosen;
    if ((info.flags & needed) != needed || IsHidden(info.kind))
        return false;
    cIVQMSimulator* simulator = WL::spSimulator;
    if (info.kind == kTrackerSituationVehicle && simulator && simulator->IsEmergencyPaused())
        return false;
    if (drawn[info.kind] >= mMaxima[info.kind])
        return false;
    // Counted only after every other check, so hidden indicators use up none of the maximum: with
    // a maximum of 3, the fourth that passes the rest is not drawn. A second call for the same
    // indicator in one frame would count it twice.
    ++drawn[info.kind];
    return true;
}

cQ3DVector3 cVQMDispatchVehicleView::Anchor(TrackInfo& info) const
{
    float position[3];
    info.occupant->GetPosition(position);
    cQ3DVector3 anchor{position[0], position[1], position[2]};
    if (cITRNTerrain* terrain = WL::Terrain())
    {
        const float ground = terrain->LocationIsInBounds(anchor.x, anchor.z)
                                 ? terrain->GetAltitude(anchor.x, anchor.z)
                                 : terrain->GetSeaLevel();
        // Lifts an occupant below the surface up to it: at height 255 under ground of 270 the
        // anchor is 270, while one on a bridge at 290 keeps its height. Outside the terrain the
        // sea level takes the ground's place.
        anchor.y = std::max(anchor.y, ground);
    }
    return anchor;
}

// The indicator's screen rectangle; true when it is to be drawn in the
// world, false for a 2D icon (rect then the icon's start).
bool cVQMDispatchVehicleView::ScreenRect(VQMDrawContext* context, TrackInfo& info, const cQ3DVector3& anchor,
                                         std::map<const cIVQMOccupant*, int>& buildingIcons,
                                         cJXRect& rect) const
{
    const VQMViewUtilities* utilities = context->GetViewUtilities();
    const bool locked = info.flags & kFlagLocked;
    if (locked)
        rect = info.lastIconRect;
    else if (info.flags & kFlagBuilding)
    {
        float centre[3] = {anchor.x, anchor.y, anchor.z};
        if (utilities)
            utilities->ProjectPointToViewportCoordinates2D(centre);
        rect = cVQMIndicatorClipList::BuildingIcon(centre[0], centre[1], ++buildingIcons[info.occupant]);
    }
    else
    {
        // Corners 1 and 3, lower right and upper left, lie opposite each other, so their
        // projections span the whole icon. The minimum and maximum below put them in order
        // whichever way the screen's axes run.
        const cQuadVertex& low = info.iconQuad[1];
        const cQuadVertex& high = info.iconQuad[3];
        float a[3] = {anchor.x + low.x, anchor.y + low.y, anchor.z + low.z};
        float b[3] = {anchor.x + high.x, anchor.y + high.y, anchor.z + high.z};
        if (utilities)
        {
            utilities->ProjectPointToViewportCoordinates2D(a);
            utilities->ProjectPointToViewportCoordinates2D(b);
        }
        rect = {int32(std::lround(std::min(a[0], b[0]))), int32(std::lround(std::min(a[1], b[1]))),
                int32(std::lround(std::max(a[0], b[0]))), int32(std::lround(std::max(a[1], b[1])))};
    }
    bool moved = false;
    rect = mClipList.PinInside(rect, moved);
    // An icon pushed in from the edge no longer lies over its place in the world, so it becomes a
    // 2D icon that points there. Locked, building, call number and situation vehicle indicators
    // are 2D wherever they are.
    const bool inWorld = !moved && !locked && info.kind != kTrackerSituationVehicle &&
                         !(info.flags & (kFlagBuilding | kFlagCallNumber));
    if (!inWorld)
    {
        // A 2D icon keeps the pinned upper left corner but has a fixed side, whatever size the
        // projection gave.
        const int32 side = cVQMIndicatorClipList::kIconSide;
        rect = {rect.left, rect.top, rect.left + side, rect.top + side};
    }
    return inWorld;
}

void cVQMDispatchVehicleView::DrawIcon(VQMDrawContext* context, TrackInfo& info, const cQ3DVector3& anchor,
                                       const cJXRect& rect)
{
    // PlaceIcon also records the rectangle it returns, so it must run once per icon and frame; a
    // second call would find the icon's own place taken.
    const cJXRect placed = mClipList.PlaceIcon(rect, ClipPriority(info.kind));
    info.lastIconRect = placed;
    info.lastIconCentre = {float(placed.left + placed.right) / 2, float(placed.top + placed.bottom) / 2,
                           0.0f};
    // The occupant's place on the screen, towards which the frame's lower edge is turned.
    float pointer[3] = {anchor.x, anchor.y, anchor.z};
    if (const VQMViewUtilities* utilities = context->GetViewUtilities())
        utilities->ProjectPointToViewportCoordinates2D(pointer);
    cIVQM3DRender* renderer = context->GetRenderer();
    if (renderer)
        renderer->Set2DCameraView();
    // The icon's vertices are already screen coordinates. Without the identity here, the
    // translation that DrawInWorld set for an earlier indicator would still apply.
    context->SetModelTransform(cQ3DTransform{});
    context->SetTransparency(info.alpha);
    context->SetRenderState(mDepthState);
    DrawIconQuads(context, info, {pointer[0], pointer[1], 0.0f});
    context->ResetTransparency();
    // The next indicator may be a model or quads in the world, which need the 3D view back.
    if (renderer)
        renderer->Set3DCameraView();
}

void cVQMDispatchVehicleView::DrawIconQuads(VQMDrawContext* context, const TrackInfo& info,
                                            const cQ3DVector3& pointer)
{
    const float cx = info.lastIconCentre.x, cy = info.lastIconCentre.y;
    cScreenVertex kindQuad[4];
    TurnedSquare(kindQuad, cx, cy, kPointerSquareHalf, pointer.x - cx, pointer.y - cy);
    const uint32 display = DisplayTexture(info);
    const float halfWidth = info.callNumberWidth / 2, halfHeight = info.callNumberHeight / 2;
    cScreenVertex displayQuad[4];
    for (size_t i = 0; i < 4; ++i)
    {
        // The corners run as in callNumberQuad, from the lower left through the lower right, with
        // y growing downwards. This quad is not turned, so the number or picture stays upright
        // while the frame follows the pointer.
        const float sx = i == 1 || i == 2 ? halfWidth : -halfWidth;
        const float sy = i < 2 ? halfHeight : -halfHeight;
        displayQuad[i] = {cx + sx, cy + sy, 0.0f, info.callNumberQuad[i].u, info.callNumberQuad[i].v};
    }
    const bool withDisplay = (info.flags & kFlagCallNumber) && display != 0;
    // A resident's picture shows through its frame; without its frame's
    // texture the frame would cover the picture with a blank square.
    const bool pictureFirst = info.kind == kTrackerResident;
    const uint32 frame = KindTextureID(info.kind);
    if (withDisplay && pictureFirst)
        DrawQuad(context, display, displayQuad);
    if (frame != 0 || !(withDisplay && pictureFirst))
        DrawQuad(context, frame, kindQuad);
    if (withDisplay && !pictureFirst)
        DrawQuad(context, display, displayQuad);
}

void cVQMDispatchVehicleView::DrawInWorld(VQMDrawContext* context, TrackInfo& info, const cQ3DVector3& anchor,
                                          const cJXRect& rect)
{
    // The world quads are relative to the occupant, so a translation to the anchor is enough and
    // they need no rebuilding when it moves.
    cQ3DTransform at;
    at.translation = anchor;
    at.partMask = cQ3DTransform::kTranslation;
    context->SetModelTransform(at);
    // The same quads are drawn twice, first at half alpha with the overlay state, then at full
    // alpha with the depth state: an alpha of 0.8 gives passes of 0.4 and 0.8.
    context->SetTransparency(info.alpha * 0.5f);
    context->SetRenderState(mOverlayState);
    DrawWorldQuads(context, info);
    context->SetTransparency(info.alpha);
    context->SetRenderState(mDepthState);
    DrawWorldQuads(context, info);
    context->ResetTransparency();
    info.lastIconRect = rect;
}

void cVQMDispatchVehicleView::DrawWorldQuads(VQMDrawContext* context, const TrackInfo& info)
{
    DrawQuad(context, KindTextureID(info.kind), info.iconQuad.data());
    const uint32 display = DisplayTexture(info);
    if ((info.flags & kFlagCallNumber) && display != 0)
        DrawQuad(context, display, info.callNumberQuad.data());
}

uint32 cVQMDispatchVehicleView::KindTextureID(TrackerType kind) const
{
    const cQ3DTextureBinding* binding = KindTexture(kind);
    return binding ? binding->GetTextureID() : 0;
}

uint32 cVQMDispatchVehicleView::DisplayTexture(const TrackInfo& info)
{
    // Text takes precedence over a picture. Zero means there is neither, and the callers then draw
    // no display.
    return info.callNumberText ? info.callNumberText->GetTextureId() : info.pictureTexture;
}

void cVQMDispatchVehicleView::DrawQuad(VQMDrawContext* context, uint32 texture, const void* quad)
{
    context->SetTexture(int(texture), 0);
    context->DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, 4, quad);
}
