// The passes over the model grid: static models into the stored image,
// dynamic and highlighted ones over it every frame. Every element is taken
// once, in the first quadrant of the visible range that it covers.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cModelSort.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
using PassElement = VQM3DGridElement;

constexpr float kSortKeyScale = 65535.0f;
constexpr int32 kHighlightDepthOffset = 4;
constexpr int32 kStageStaticModels = 1;
constexpr int32 kStageDynamicModels = 4;

// Keys far outside the view wrap like the 32-bit arithmetic they stand for.
uint32 WrappedKey(double value)
{
    // The clamp keeps the value within the range of a 64-bit integer before rounding. The low 32
    // bits are then kept, so -1 becomes 0xFFFFFFFF.
    const double limited = std::clamp(value, -4.0e18, 4.0e18);
    return uint32(uint64(std::llrint(limited)));
}

bool IsFirstVisibleQuadrant(const PassElement* element, int x, int z, int firstX, int firstZ)
{
    // An element covering columns 3 to 5 is taken at column 3, or at column 4 if the visible range
    // starts there. This works only because the callers walk every quadrant from firstX and firstZ
    // upwards.
    const VQMRect<int>& rect = element->GetGridRect();
    return x == std::max(firstX, rect.x1) && z == std::max(firstZ, rect.z1);
}
} // namespace

// Projects the origin and the three unit points; the differences tell how depth changes along each
// axis, so a box's depth needs only a few products instead of a projection. This is exact only
// while depth is linear in position, as in a parallel projection. The added 1 keeps depths down to
// -1 from giving negative keys.
cVQM3DRender::cSortDepthPlane cVQM3DRender::SortDepthPlane() const
{
    const float origin[3] = {0, 0, 0};
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float z0 = mViewUtilities.ProjectPointToViewportZ(origin);
    return {mViewUtilities.ProjectPointToViewportZ(axes[0]) - z0,
            mViewUtilities.ProjectPointToViewportZ(axes[1]) - z0,
            mViewUtilities.ProjectPointToViewportZ(axes[2]) - z0, z0 + 1.0f};
}

uint32 cVQM3DRender::SortKey(const cSortDepthPlane& plane, const VQM3DGridElement* element,
                             bool withSortValue) const
{
    const cQ3DBoundingBox& box = element->GetBox();
    const cQ3DVector3 centre{(box.minimum.x + box.maximum.x) / 2, (box.minimum.y + box.maximum.y) / 2,
                             (box.minimum.z + box.maximum.z) / 2};
    // Half the box's span in depth, added to the depth of its centre, gives the greatest depth of
    // any corner. For a box from 0 to 2 in x, flat in y and z, with plane.x 0.1 and offset 0.5,
    // that is 0.1 + 0.1 + 0.5 = 0.7, the value at x = 2.
    const float extent = (std::fabs((box.maximum.x - box.minimum.x) * plane.x) +
                          std::fabs((box.maximum.y - box.minimum.y) * plane.y) +
                          std::fabs((box.maximum.z - box.minimum.z) * plane.z)) /
                         2;
    const float depth = extent + centre.x * plane.x + centre.y * plane.y + centre.z * plane.z + plane.offset;
    uint32 key = WrappedKey(double(depth) * kSortKeyScale);
    if (withSortValue)
    {
        uint32 value = 0;
        element->GetModel()->GetSortValue(value);
        // Both halves of the sort value are added to the upper 16 bits of the key: 0x00020001 adds
        // 0x00010000 and 0x00020000, together 0x00030000. One step outweighs a depth difference of
        // up to 1.0, which is worth 65535. A model that sets no value keeps its plain depth key.
        key += (value << 16) + (value & 0xFFFF0000u);
    }
    return key;
}

// Passes over the list while models ask to be drawn again, up to the frame's
// budget; the pass number runs on from where the last list left it.
void cVQM3DRender::DrawModelList(std::vector<cVQMModelSortElement>& list, VQMDrawContext& context)
{
    // Callers set the pass number to 0 before their first list. If the opaque list uses three
    // passes, the translucent one has three fewer left, and models still asking when the budget is
    // spent are not drawn again.
    while (!list.empty() && context.mPassNumber < kMaxModelPasses)
    {
        size_t again = 0;
        // Models that want another pass are moved to the front of the same list. The write
        // position never overtakes the read position, so no unread entry is lost and the sorted
        // order holds for the next pass.
        for (const cVQMModelSortElement& element : list)
            if (element.mpModel->Draw(&context, false) == cIQ3DModelInstance::kDrawAgain)
                list[again++] = element;
        list.resize(again);
        ++context.mPassNumber;
    }
}

void cVQM3DRender::DrawStaticModels()
{
    VQMDrawContext* context = ActiveDrawContext();
    if (!context || !mpQuadGrid)
        return;
    // Uses the draw frustum, not the view frustum of the dynamic pass, so the models taken follow
    // the rectangle that RebuildDrawFrustum was last given.
    VQMRect<float> visible;
    GetVisibleContainerRect(visible, kDrawFrustum);
    // The ranges start out empty, with the last index below the first, so the loops do nothing if
    // no quadrants are filled in.
    int x1 = 0, z1 = 0, x2 = -1, z2 = -1;
    mpQuadGrid->GetQuadrantsOfScreenRect(visible, x1, z1, x2, z2);
    const cSortDepthPlane plane = SortDepthPlane();
    // The same list serves the dynamic pass later in the frame, so its contents hold only within
    // one call.
    std::vector<cVQMModelSortElement>& list = mOpaqueModels;
    list.clear();
    for (int x = x1; x <= x2; ++x)
        for (int z = z1; z <= z2; ++z)
            for (VQMGridElement* listed : mpQuadGrid->GetQuadrant(x, z).Elements())
            {
                const auto* element = static_cast<const PassElement*>(listed);
                // Highlighted static elements are drawn here too; the dynamic pass then draws them
                // once more on top.
                if (element->HasFlags(PassElement::kStatic) && IsFirstVisibleQuadrant(element, x, z, x1, z1))
                    list.push_back({element->GetModel(), SortKey(plane, element, true)});
            }
    cModelSort::Sort(list, cModelSort::cSortModelsFrontToBack());
    context->mStage = kStageStaticModels;
    context->mPassNumber = 0;
    DrawModelList(list, *context);
}

// Sorts one element of a flagged quadrant into its list; false when the
// element belongs to the stored image.
bool cVQM3DRender::SortDynamicElement(const VQM3DGridElement* element, bool first,
                                      const cSortDepthPlane& plane)
{
    const bool highlighted = element->HasFlags(PassElement::kHighlighted);
    const bool isStatic = element->HasFlags(PassElement::kStatic);
    if (isStatic && !highlighted)
        return false;
    // An element covering several quadrants is listed from the first one only, but answers true
    // for each, so that all of them keep their redraw flag. After a scroll another of them may be
    // the first visible.
    if (!first)
        return true;
    cIQ3DModelInstance* model = element->GetModel();
    if (!isStatic)
    {
        // Being drawn last wins over being translucent. These two lists are keyed by depth alone,
        // because a sort value would upset their back-to-front order.
        if (element->HasFlags(PassElement::kDrawnLast))
            mFinalModels.push_back({model, SortKey(plane, element, false)});
        else if (element->HasFlags(PassElement::kTranslucent))
            mTranslucentModels.push_back({model, SortKey(plane, element, false)});
        else
            mOpaqueModels.push_back({model, SortKey(plane, element, true)});
    }
    if (highlighted)
        mHighlightedModels.push_back({model, 0});
    return true;
}

void cVQM3DRender::DrawDynamicModels()
{
    VQMDrawContext* context = ActiveDrawContext();
    if (!context || !mpQuadGrid)
        return;
    for (auto* list : {&mOpaqueModels, &mTranslucentModels, &mFinalModels, &mHighlightedModels})
        list->clear();
    VQMRect<float> visible;
    GetVisibleContainerRect(visible, kViewFrustum);
    int x1 = 0, z1 = 0, x2 = -1, z2 = -1;
    mpQuadGrid->GetQuadrantsOfScreenRect(visible, x1, z1, x2, z2);
    const cSortDepthPlane plane = SortDepthPlane();
    for (int x = x1; x <= x2; ++x)
        for (int z = z1; z <= z2; ++z)
        {
            VQMQuadGridQuadrant& quadrant = mpQuadGrid->GetQuadrant(x, z);
            // A quadrant that lost its flag is skipped from then on. Whatever puts a dynamic or
            // highlighted model into it must set kQuadrantRedraw again, or the model will not
            // appear.
            if (quadrant.IsEmpty() || !quadrant.HasFlags(kQuadrantRedraw))
                continue;
            // Kept only while the quadrant holds something drawn every frame.
            quadrant.ClearFlags(kQuadrantRedraw);
            for (VQMGridElement* listed : quadrant.Elements())
            {
                const auto* element = static_cast<const PassElement*>(listed);
                if (SortDynamicElement(element, IsFirstVisibleQuadrant(element, x, z, x1, z1), plane))
                    quadrant.AddFlags(kQuadrantRedraw);
            }
        }
    cModelSort::Sort(mFinalModels, cModelSort::cSortModelsBackToFront());
    cModelSort::Sort(mTranslucentModels, cModelSort::cSortModelsBackToFront());
    cModelSort::Sort(mOpaqueModels, cModelSort::cSortModelsFrontToBack());
    context->mStage = kStageDynamicModels;
    // Set once for all three lists, which therefore share one pass budget in the order opaque,
    // translucent, final.
    context->mPassNumber = 0;
    for (auto* list : {&mOpaqueModels, &mTranslucentModels, &mFinalModels})
        DrawModelList(*list, *context);
    DrawHighlightedModels(*context);
}

// Drawn over everything else, pulled towards the viewer so that they win
// against their own copy in the stored image.
void cVQM3DRender::DrawHighlightedModels(VQMDrawContext& context)
{
    if (mHighlightedModels.empty())
        return;
    context.mPassNumber = 0;
    context.SetDepthOffset(kHighlightDepthOffset);
    // Each model gets a single pass here: its answer is ignored, even when it asks to be drawn
    // again.
    for (const cVQMModelSortElement& element : mHighlightedModels)
        element.mpModel->Draw(&context, true);
    // Left in place, the offset would shift whatever is drawn next through this context.
    context.SetDepthOffset(0);
}
