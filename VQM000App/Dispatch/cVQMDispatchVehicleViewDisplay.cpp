/*
 * Prepares what an indicator shows: a call number or a picture as a texture, and the quads that
 * carry it and the icon. BuildCallNumberDisplay clears the old display and its sizes, lets one
 * builder fill in the texture, texture coordinates and source size, and ends with BuildWorldQuads,
 * which reads that source size and so has to run last. A builder that gives up early leaves the
 * sizes at zero. The quads are laid out relative to the occupant, for the zoom and camera angles
 * at the moment of building.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/VQMLoadResidentPicture.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <cstdio>

namespace
{
// Pixels between the occupant and the icon's lower edge, by zoom.
constexpr float kCallNumberYOffset[5] = {20, 30, 40, 50, 60};
constexpr float kIconQuadSide = 64.0f;
constexpr float kCallNumberScreenHeight = 14.0f;
constexpr float kResidentScreenSide = 32.0f;
constexpr float kSituationScreenSide = 35.0f;
constexpr uint32 kSituationFrames = 4;
// Call numbers lie a little in front of their icon.
constexpr float kCallNumberNearer = 0.3f;

void SetTextureArea(cVQMDispatchVehicleView::tQuad& quad, float u0, float v0, float u1, float v1)
{
    // Corners start at the lower left, and v1 belongs to the lower edge, so v grows downwards over
    // the picture.
    quad[0].u = u0, quad[0].v = v1;
    quad[1].u = u1, quad[1].v = v1;
    quad[2].u = u1, quad[2].v = v0;
    quad[3].u = u0, quad[3].v = v0;
}

// Lower-left, lower-right, upper-right, upper-left of a quad that faces the
// camera: right is the screen's horizontal in the world, up the world's.
void PlaceQuad(cVQMDispatchVehicleView::tQuad& quad, const cQ3DVector3& centre, const cQ3DVector3& right,
               float halfWidth, float bottom, float top)
{
    const float sides[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const float heights[4] = {bottom, bottom, top, top};
    for (size_t i = 0; i < 4; ++i)
    {
        quad[i].x = centre.x + right.x * sides[i];
        quad[i].y = centre.y + heights[i];
        quad[i].z = centre.z + right.z * sides[i];
    }
}
} // namespace

void cVQMDispatchVehicleView::BuildCallNumberDisplay(TrackInfo& info)
{
    // Such an indicator is drawn by Update3DModelIndicator, which uses none of these quads.
    if (info.flags & kFlagModel)
        return;
    ReleaseDisplay(info);
    info.sourceWidth = info.sourceHeight = 0;
    // World quads take their size from the source size, 2D icons from callNumberWidth and
    // callNumberHeight. Both are zeroed so that a failed build leaves no old size behind.
    info.callNumberWidth = info.callNumberHeight = 0;
    const bool pictured = info.kind == kTrackerResident || info.kind == kTrackerSituationVehicle;
    if (pictured)
        BuildPicture(info);
    else if (info.flags & kFlagCallNumber)
        BuildCallNumberText(info);
    BuildWorldQuads(info);
}

void cVQMDispatchVehicleView::BuildCallNumberText(TrackInfo& info)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(int(kCallNumberFont)) : nullptr;
    cIVQMGlyphTextureManager* glyphs = WL::spGlyphTextureManager;
    if (!font || !glyphs)
        return;
    char digits[16];
    const uint32 length = uint32(std::snprintf(digits, sizeof digits, "%d", int(info.number)));
    cJXString text(digits);
    if (!glyphs->GetCachedStringTexture(
            kCallNumberFont, text,
            reinterpret_cast<cIVQMCachedStringTexture**>(info.callNumberText.AsPPVoidParam())) ||
        !info.callNumberText)
        return;
    const float width = font->GetStringWidth(digits, length);
    const float height = float(font->CharHeight(digits, length));
    info.sourceWidth = width;
    info.sourceHeight = height;
    info.callNumberWidth = width;
    info.callNumberHeight = kCallNumberScreenHeight;
    // The text sits in the middle of its texture.
    const cJXSize size = info.callNumberText->GetTextureSize();
    const float tw = float(std::max(size.width, 1)), th = float(std::max(size.height, 1));
    // Cuts off the empty border: a text 20 pixels wide in a texture of 64 runs from u 44/128 to
    // 84/128, about 0.34 to 0.66.
    SetTextureArea(info.callNumberQuad, (tw - width) / (2 * tw), (th - height) / (2 * th),
                   (tw + width) / (2 * tw), (th + height) / (2 * th));
}

void cVQMDispatchVehicleView::BuildPicture(TrackInfo& info)
{
    cJXAutoRefCount<cIHBBuffer> picture;
    if (!VQMLoadResidentPicture(info.number, info.label, picture) || !picture)
        return;
    uint32 side = 0, sideHeight = 0;
    if (!nsTexUtil::SetupTexture(picture, WL::spGDriver, info.pictureTexture, true, nullptr, &side,
                                 &sideHeight) ||
        side == 0)
    {
        // A texture of zero counts as no picture when the icon is drawn.
        info.pictureTexture = 0;
        return;
    }
    const float page = float(side);
    const float width = float(picture->Width());
    const float height = float(picture->Height());
    if (info.kind == kTrackerResident)
    {
        info.sourceWidth = width;
        info.callNumberWidth = info.callNumberHeight = kResidentScreenSide;
        SetTextureArea(info.callNumberQuad, 0, 0, width / page, height / page);
    }
    else
    {
        // The button states lie side by side: in a picture 140 pixels wide a frame takes 35, and
        // state 2 starts at pixel 70. States above 3 show the last frame.
        const float frame = width / float(kSituationFrames);
        const float first = frame * float(std::min(info.buttonState, kSituationFrames - 1));
        info.sourceWidth = frame;
        info.callNumberWidth = info.callNumberHeight = kSituationScreenSide;
        SetTextureArea(info.callNumberQuad, first / page, 0, (first + frame) / page, height / page);
    }
    info.sourceHeight = height;
}

void cVQMDispatchVehicleView::BuildWorldQuads(TrackInfo& info)
{
    cIVQMViewUtilities* utilities = WL::spViewUtilities;
    if (!utilities)
        return;
    int zoom = 0, rotation = 0;
    utilities->GetZoomAndRotation(zoom, rotation);
    zoom = std::clamp(zoom, 0, 4);
    float yaw = 0, pitch = 0, tilt = 0;
    utilities->GetCameraViewAngles(yaw, pitch, tilt);
    const float across = utilities->ViewportUnitsToWorldUnits(1.0f);
    // An upright length looks shorter by the cosine of the pitch, so it is stretched by the
    // inverse: at 60 degrees one pixel upwards takes twice the world units of one pixel across.
    // The floor of 0.01 limits the stretch to 100 times.
    const float upwards = across / std::max(std::cos(pitch), 0.01f);
    const cQ3DVector3& look = utilities->GetViewDirection();
    const float flat = std::max(std::hypot(look.x, look.z), 1e-6f);
    // The horizontal part of the view direction, turned by a quarter circle. The floor on its
    // length prevents a division by zero when the camera looks straight down.
    const cQ3DVector3 right{-look.z / flat, 0.0f, look.x / flat};

    const float bottom = kCallNumberYOffset[zoom] * upwards;
    // At zoom 2 the icon spans 40 to 104 pixels above the occupant.
    PlaceQuad(info.iconQuad, {}, right, kIconQuadSide / 2 * across, bottom, bottom + kIconQuadSide * upwards);
    SetTextureArea(info.iconQuad, 0, 0, 1, 1);

    const bool number = !(info.kind == kTrackerResident || info.kind == kTrackerSituationVehicle);
    const cQ3DVector3 nearer = number ? cQ3DVector3{-look.x * kCallNumberNearer, -look.y * kCallNumberNearer,
                                                    -look.z * kCallNumberNearer}
                                      : cQ3DVector3{};
    // The display is centred on the icon: at zoom 2 the middle is 72 pixels up, and a source 14
    // pixels high spans 65 to 79.
    const float middle = bottom + kIconQuadSide / 2 * upwards;
    const float halfHeight = info.sourceHeight / 2 * upwards;
    PlaceQuad(info.callNumberQuad, nearer, right, info.sourceWidth / 2 * across, middle - halfHeight,
              middle + halfHeight);
}
