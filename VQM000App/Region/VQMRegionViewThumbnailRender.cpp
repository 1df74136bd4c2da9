/*
 * Renders the open city as the region view shows it and writes the pictures to a save segment. The
 * entry point pauses the game, saves the view's state, moves the camera and makes two passes under
 * different data views. Each pass takes four renders at slightly shifted positions, each snapped
 * as a picture and as a border mask, and the four are merged into one antialiased image. The
 * resulting four images are trimmed alike and written together, and the view is then put back. A
 * separate function writes stock pictures without rendering anything.
 */
#include "VQM000App/Region/VQMRegionViewThumbnailRender.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Region/VQMRegionBorderMask.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"
#include "VQMLib/Saving/VQMSnapshot.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMUI/Views/cIVQMViewManager.h"

#include <algorithm>
#include <array>

namespace
{
// Both tables are indexed by the city's size type, limited to 0 to 2. The heights are those below
// the middle of the frame.
constexpr uint32 kSnapshotPixelWidths[3] = {128, 256, 512};
constexpr uint32 kSnapshotPixelBottomHeights[3] = {32, 64, 128};
// The sub-pixel camera offsets of the four samples, in pixels.
constexpr float sFSAAOffsets[4][2] = {
    {1.0f / 6, 1.0f / 3}, {1.0f / 3, -1.0f / 6}, {-1.0f / 6, -1.0f / 3}, {-1.0f / 3, 1.0f / 6}};
constexpr uint32 kRegionCameraComingMessage = 0x4AB04CBE;
constexpr uint32 kRegionCameraSetMessage = 0x4AB04CBF;
constexpr uint32 kThumbnailRenderProperty = 28;
constexpr uint32 kPlainDataView = 0;
constexpr uint32 kSecondPassDataView = 243;
constexpr float kRegionMagnification = 0.25f;
constexpr int kRegionZoom = 0;
constexpr int kRegionRotation = 0;
constexpr uint32 kBackdropSide = 64;
constexpr int kDepthFuncLessEqual = 3;

// Above 0 while a thumbnail is being made. Messages are pumped during the work, so a handler could
// ask for another one; the entry point refuses that.
int sRenderDepth = 0;

void PumpMessages()
{
    if (cIVQMApp* app = WL::spVQM)
        app->RunMessageServer2Pump(20, 100, uint32(-1));
}

// Each push needs a matching pop of the same view; without a view manager both do nothing.
void PushDataView(uint32 view, bool push)
{
    if (cIVQMViewManager* views = WL::ViewManager())
        push ? views->PushView(view) : views->PopView(view);
}

// Everything the thumbnails change in the city view, put back on the way out.
class cSavedView
{
public:
    // Must be built before anything in the view is changed, since it records what it finds. It
    // also switches the thumbnail render property on. The three pointers are kept as they are, so
    // the objects have to outlive this one.
    cSavedView(cIVQMView3DWin* view, cIVQM3DRender* renderer, cVQMCameraControl* camera)
        : mpView(view), mpRenderer(renderer), mpCamera(camera)
    {
        view->GetZoomAndRotation(mZoom, mRotation);
        view->GetCurrentViewFilterInfo(mFilter);
        camera->GetViewTargetPosition(mTarget);
        mMagnification = camera->GetCustomMagnification();
        // Held here while another backdrop is in use, together with its flag, so that both can be
        // set again.
        mpBackdrop = cJXAutoRefCount<cIHBBuffer>(renderer->GetBackgroundPicture(&mbBackdropFlag));
        // The count is tested first, since a shorter property list has no entry at that index. In
        // that case mbHadProperty stays false and the destructor leaves the properties alone.
        if (cIVQMRenderProperties* properties = WL::spRenderProperties;
            properties && properties->NumBoolProperties() > kThumbnailRenderProperty)
        {
            mbHadProperty = true;
            mbPropertyValue = properties->BoolValue(kThumbnailRenderProperty);
            properties->SetBoolValue(kThumbnailRenderProperty, true);
        }
    }
    // Runs on every way out of the enclosing scope, failed renders included. The sub-pixel bias
    // was not recorded and simply returns to zero. The redraw comes last so that it shows the
    // restored view.
    ~cSavedView()
    {
        if (mbHadProperty)
            if (cIVQMRenderProperties* properties = WL::spRenderProperties)
                properties->SetBoolValue(kThumbnailRenderProperty, mbPropertyValue);
        mpRenderer->SetSubpixelImageBias(0.0f, 0.0f);
        mpRenderer->SetBackgroundPicture(mpBackdrop, mbBackdropFlag);
        mpView->SetCurrentViewFilterInfo(mFilter);
        mpView->SetZoomAndRotation(mZoom, mRotation);
        mpCamera->SetCustomMagnification(mMagnification);
        mpCamera->SetViewTargetPosition(mTarget);
        mpRenderer->ForceFullRedraw();
    }
    // A copy would put the state back a second time, when its own life ends.
    cSavedView(const cSavedView&) = delete;
    cSavedView& operator=(const cSavedView&) = delete;

private:
    cIVQMView3DWin* mpView;
    cIVQM3DRender* mpRenderer;
    cVQMCameraControl* mpCamera;
    int mZoom = 0;
    int mRotation = 0;
    cVQMViewFilterInformation mFilter;
    cQ3DVector3 mTarget;
    float mMagnification = 1.0f;
    cJXAutoRefCount<cIHBBuffer> mpBackdrop;
    bool mbBackdropFlag = false;
    bool mbHadProperty = false;
    bool mbPropertyValue = false;
};

void ClearToTransparent(cIVQM3DRender* renderer)
{
    const float transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    renderer->ClearViewportWithSolidColor(transparent, true, true);
}

// Replaces the frame's contents with the mask, so the picture has to be snapped before this is
// called. The clear comes before the checks: without a city, map or context the mask is empty and
// does not show the old picture.
void VQMRenderRegionBorderMasks(cIVQM3DRender* renderer)
{
    cIVQMCity* city = WL::spCity;
    cITRNTerrainMap* map = WL::spTerrainMap;
    cIVQMDrawContext* context = renderer->GetDrawContext();
    ClearToTransparent(renderer);
    if (!city || !map || !context)
        return;
    // The cells are drawn with the same 3D camera as the city, which makes mask and picture match
    // pixel for pixel. The UI camera is set again afterwards.
    renderer->Set3DCameraView();
    cVQMPackedRenderState state;
    state.PackRenderState(true, true, true, false, false, 0, false, kDepthFuncLessEqual, -1, -1, -1, -1.0f,
                          -1, -1);
    context->SetRenderState(state);
    VQMDrawRegionBorderMaskCells(context, map, WL::spTerrain, city->CellCountX(), city->CellCountZ());
    renderer->SetUICameraView();
}

// The snapshot rectangle cut to the frame; empty when nothing of it is inside.
cJXRect ClippedToFrame(const cJXRect& wanted, uint32 width, uint32 height)
{
    // Nothing is swapped or corrected here: a rectangle wholly outside gets a right or bottom edge
    // before its left or top one, and the caller has to test for that.
    return {std::max(wanted.left, 0), std::max(wanted.top, 0), std::min(wanted.right, int32(width)),
            std::min(wanted.bottom, int32(height))};
}

using tImage = cJXAutoRefCount<cIHBBuffer>;
using tSamples = std::array<tImage, 4>;

tImage Snapshot(const cJXRect& area)
{
    // The snapshot's pointer is written straight into the holder's slot, which then owns it with
    // no reference added. A failed snapshot leaves it null.
    tImage image;
    *reinterpret_cast<cIHBBuffer**>(image.AsPPVoidParam()) =
        VQMTakeSnapshot(area.left, area.top, uint32(area.Width()), uint32(area.Height()));
    return image;
}

// One pass: four renders, each snapped as picture and as mask.
bool RenderPass(cIVQM3DRender* renderer, const cJXRect& area, tSamples& pictures, tSamples& masks)
{
    // Stops at the first missing snapshot, with the earlier ones still in the arrays. The last
    // bias stays set, and the caller clears it.
    for (int i = 0; i < 4; ++i)
    {
        // The bias is set before the redraw and also holds for the mask, so both samples of a pair
        // are shifted by the same amount.
        renderer->SetSubpixelImageBias(sFSAAOffsets[i][0], sFSAAOffsets[i][1]);
        renderer->ForceFullRedraw();
        // What the frame held before (the city view's panels and dialogs)
        // must not show where the city leaves the frame empty.
        ClearToTransparent(renderer);
        renderer->Draw();
        pictures[size_t(i)] = Snapshot(area);
        VQMRenderRegionBorderMasks(renderer);
        masks[size_t(i)] = Snapshot(area);
        if (!pictures[size_t(i)] || !masks[size_t(i)])
            return false;
    }
    return true;
}

tImage Antialiased(const tSamples& samples)
{
    return VQMMake4PtAntialiasedImage(samples[0], samples[1], samples[2], samples[3]);
}

// May return at several points with the camera, filter and backdrop still changed; the caller's
// cSavedView puts them back.
bool RenderAndWrite(cIHBPersistDBSegment* segment, cIVQMView3DWin* view, cIVQM3DRender* renderer,
                    cVQMCameraControl* camera, cIVQMCity* city)
{
    tImage backdrop = VQMMakeARGBImage(kBackdropSide, kBackdropSide);
    renderer->SetBackgroundPicture(backdrop, true);
    // The order is announce, zoom, filter, announce again. Messages are pumped after the zoom and
    // after the filter change, so that what each one queued is handled before the next step.
    VQMSendMessage2(kRegionCameraComingMessage, 0, 0, 0, 0, nullptr);
    view->SetZoomAndRotation(kRegionZoom, kRegionRotation);
    PumpMessages();
    cVQMViewFilterInformation realistic;
    realistic.mpFilter = cJXAutoRefCount<cIVQMOccupantFilter>(new cVQMRealisticOccupantFilter);
    view->SetCurrentViewFilterInfo(realistic);
    PumpMessages();
    VQMSendMessage2(kRegionCameraSetMessage, 0, 0, 0, 0, nullptr);
    // Aims at the middle of the city: sizes of 1024 by 1024 give the target (512, 0, 512).
    camera->SetViewTargetPosition(cQ3DVector3{float(city->SizeX() / 2), 0.0f, float(city->SizeZ() / 2)});
    camera->SetCustomMagnification(kRegionMagnification);

    unsigned frameWidth = 0, frameHeight = 0;
    renderer->GetViewportSize(frameWidth, frameHeight);
    // Keeps a larger size type from reading past the three entries of the pixel tables.
    const uint32 size = std::min<uint32>(city->GetCitySizeType(), 2);
    const int32 width = int32(kSnapshotPixelWidths[size]);
    // One pixel is added on each side. In a frame of 1024 x 768, size 0 gives left = 512 - 64 - 1
    // = 447, right = 447 + 130 = 577 and bottom = 384 + 32 = 416, with the top at the frame's
    // edge.
    const int32 left = int32(frameWidth) / 2 - width / 2 - 1;
    const cJXRect area = ClippedToFrame(
        {left, 0, left + width + 2, int32(frameHeight) / 2 + int32(kSnapshotPixelBottomHeights[size])},
        frameWidth, frameHeight);
    if (area.IsEmpty())
        return false;

    tSamples pictures, masks, secondPictures, secondMasks;
    bool rendered = RenderPass(renderer, area, pictures, masks);
    if (rendered)
    {
        // The second pass differs from the first only in this data view. The pump lets the change
        // take effect before rendering, and the pop runs whether or not the pass succeeded.
        PushDataView(kSecondPassDataView, true);
        PumpMessages();
        rendered = RenderPass(renderer, area, secondPictures, secondMasks);
        PushDataView(kSecondPassDataView, false);
    }
    renderer->SetSubpixelImageBias(0.0f, 0.0f);
    if (!rendered)
        return false;
    std::array<tImage, 4> images{Antialiased(pictures), Antialiased(masks), Antialiased(secondPictures),
                                 Antialiased(secondMasks)};
    for (const tImage& image : images)
        if (!image)
            return false;
    // The first picture alone decides the trim, and the other three are cut by the same rectangle
    // so that all four stay aligned. Only rows at the top go: with a first visible row of 40, a
    // height of 416 becomes 376.
    const cJXRect visible = VQMMarkVisiblePixels(images[0]);
    if (visible.top != 0)
    {
        const cJXRect crop{0, visible.top, int32(images[0]->Width()), int32(images[0]->Height())};
        for (tImage& image : images)
            if (!(image = VQMCropImage(image, crop)))
                return false;
    }
    return VQMWriteCityRegionViewThumbnails(segment, images[0], images[1], images[2], images[3]);
}

cVQMCameraControl* CameraControlOf(cIVQM3DRender* renderer)
{
    // Null both without a renderer and when its camera control is of another class, so callers
    // need a single test.
    return renderer ? dynamic_cast<cVQMCameraControl*>(renderer->GetCameraControl()) : nullptr;
}
} // namespace

// False, with nothing changed, when the segment, city, 3D view or camera control is missing or a
// thumbnail is already being made.
bool VQMWriteCityRegionViewThumbnail(cIHBPersistDBSegment* segment)
{
    cJXAutoRefCount<cIVQMView3DWin> view;
    cIHBWin* window = WL::spView3DWin;
    cIVQMCity* city = WL::spCity;
    if (!segment || !city || sRenderDepth > 0 || !window ||
        !window->QueryInterface(cIVQMView3DWin::kIID, view.AsPPVoidParam()) || !view)
        return false;
    cIVQM3DRender* renderer = view->GetRenderer();
    cVQMCameraControl* camera = CameraControlOf(renderer);
    if (!camera)
        return false;
    ++sRenderDepth;
    bool written = false;
    {
        // The order of these lines sets the order of undoing: the data view is popped first, then
        // the saved state returns, and the pause ends last, all before the messages below are
        // pumped.
        cVQMAutoGamePause pause(true, true, true, true);
        cSavedView saved(view, renderer, camera);
        PushDataView(kPlainDataView, true);
        written = RenderAndWrite(segment, view, renderer, camera, city);
        PushDataView(kPlainDataView, false);
    }
    // Pumped while the depth is still raised, so a handler that asks for a thumbnail now is
    // refused too.
    PumpMessages();
    --sRenderDepth;
    return written;
}

// Writes only the first picture and its mask, passing null for the second pair. The chain stops at
// the first failure, so nothing is written unless the stock pictures were loaded.
bool VQMWriteDefaultCityRegionViewThumbnail(cIHBPersistDBSegment* segment)
{
    cIVQMCity* city = WL::spCity;
    cJXAutoRefCount<cIHBBuffer> image, mask;
    return segment && city &&
           VQMLoadStockCityThumbnails(0, std::min<uint32>(city->GetCitySizeType(), 2),
                                      reinterpret_cast<cIHBBuffer**>(image.AsPPVoidParam()),
                                      reinterpret_cast<cIHBBuffer**>(mask.AsPPVoidParam())) &&
           VQMWriteCityRegionViewThumbnails(segment, image, mask, nullptr, nullptr);
}
