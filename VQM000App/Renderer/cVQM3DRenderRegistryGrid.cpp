// The quad grid of container space: where each model lies for the current
// rotation, and placing every model again when the view turns or zooms.
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

#include <algorithm>

namespace
{
using Element = VQM3DGridElement;

constexpr float kGridQuadrantSide = 32.0f;
// (1 - 1/sqrt 2) / 2 and 1 / (2 sqrt 2): how far the corners of a box turned
// by an eighth of a turn reach past its sides.
constexpr float kGridCornerInset = 0.1464466f;
constexpr float kGridCornerReach = 0.3535534f;
constexpr float kGridMargin = 2.0f;
constexpr float kGridEdge = 0.5f;
constexpr float kGridCollapsedSpan = 0.1f;
// Where a model goes that fits nowhere else after the view turned.
constexpr VQMRect<int> kGridFallbackQuadrants{0, 0, 1, 1};

// The corner drawn furthest up and left (first) and the one furthest down
// and right (second) of the box, seen at the rotation.
void ExtremePoints(const cQ3DVector3& min, const cQ3DVector3& max, int rotation, float p[3], float q[3])
{
    const float w = max.x - min.x;
    const float d = max.z - min.z;
    const float a = kGridCornerInset;
    const float b = kGridCornerReach;
    const auto set = [](float* out, float x, float y, float z)
    {
        out[0] = x;
        out[1] = y;
        out[2] = z;
    };
    switch (rotation)
    {
    case 0:
        set(p, min.x - b * d, max.y, min.z + a * d);
        set(q, max.x + b * d, min.y, max.z - a * d);
        break;
    case 1:
        set(p, max.x - a * w, max.y, min.z - b * w);
        set(q, min.x + a * w, min.y, max.z + b * w);
        break;
    case 2:
        set(p, max.x + b * d, max.y, max.z - a * d);
        set(q, min.x - b * d, min.y, min.z + a * d);
        break;
    default:
        set(p, min.x + a * w, max.y, max.z + b * w);
        set(q, max.x - a * w, min.y, min.z - b * w);
        break;
    }
}

// Keeps one side of the rectangle within the container and its span sane.
void FitSpan(float& low, float& high, float size)
{
    low = std::max(low, kGridEdge);
    high = std::min(high, size - kGridEdge);
    if (!(low < high))
        low = high - kGridCollapsedSpan;
    // Nothing in a city spans half the container; such a box is broken.
    if (high - low > size * 0.5f)
        high = low + 1.0f;
}
} // namespace

int cVQM3DRender::CurrentRotation() const
{
    int zoom = 0;
    int rotation = 0;
    mViewUtilities.GetZoomAndRotation(zoom, rotation);
    return rotation;
}

void cVQM3DRender::CreateQuadGrid()
{
    mpQuadGrid = std::make_unique<VQMQuadGrid>(mContainerSize, kGridQuadrantSide * float(mMapScaleFactor));
}

std::vector<VQM3DGridElement*> cVQM3DRender::CollectGridElements() const
{
    std::vector<VQMGridElement*> found(size_t(mpQuadGrid->GetElementCount()));
    int count = int(found.size());
    mpQuadGrid->GetAllElements(found.data(), count);
    std::vector<Element*> elements;
    elements.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        elements.push_back(static_cast<Element*>(found[size_t(i)]));
    return elements;
}

// The models keep nothing that points into the grid once it is gone.
void cVQM3DRender::ReleaseQuadGrid()
{
    if (!mpQuadGrid)
        return;
    for (Element* element : CollectGridElements())
    {
        if (cIQ3DModelInstance* model = element->GetModel())
            model->SetCustomData(nullptr);
        element->SetModel(nullptr);
    }
    mpQuadGrid.reset();
}

void cVQM3DRender::WorldToContainerRect(const cQ3DVector3& min, const cQ3DVector3& max, VQMRect<float>& rect,
                                        int rotation) const
{
    rotation &= 3;
    float p[3];
    float q[3];
    ExtremePoints(min, max, rotation, p, q);
    mViewUtilities.ProjectPointToFixedViewCoordinates(p);
    mViewUtilities.ProjectPointToFixedViewCoordinates(q);
    const float offsetX = mContainerOffsetX[size_t(rotation)];
    const float offsetY = mContainerOffsetY[size_t(rotation)];
    rect = {p[0] + offsetX - kGridMargin, offsetY - p[1] - kGridMargin, q[0] + offsetX + kGridMargin,
            offsetY - q[1] + kGridMargin};
    FitSpan(rect.x1, rect.x2, mContainerSize);
    FitSpan(rect.z1, rect.z2, mContainerSize);
}

unsigned cVQM3DRender::QuadrantFlagsFor(const VQM3DGridElement* element)
{
    // Quadrants of the stored image need no redraw for a static model.
    const bool drawnEveryFrame =
        !element->HasFlags(Element::kStatic) || element->HasFlags(Element::kHighlighted);
    return drawnEveryFrame ? kQuadrantRedraw : 0;
}

void cVQM3DRender::PlaceElement(const VQMQuadGrid& grid, VQM3DGridElement* element, int rotation) const
{
    element->ReadWorldBounds();
    VQMRect<float> rect;
    WorldToContainerRect(element->GetBox().minimum, element->GetBox().maximum, rect, rotation);
    grid.SetGridRectForElement(rect, element);
}

bool cVQM3DRender::MoveGridElement(VQM3DGridElement* element, cIQ3DModelInstance* model)
{
    element->ReadWorldBounds();
    VQMRect<float> rect;
    WorldToContainerRect(element->GetBox().minimum, element->GetBox().maximum, rect, CurrentRotation());
    if (mpQuadGrid->MoveElement(element, rect, QuadrantFlagsFor(element)))
        return true;
    // The grid dropped the element, and with it its hold on the model.
    model->SetCustomData(nullptr);
    return false;
}

void cVQM3DRender::RebuildQuadGrid(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    if ((oldZoom == newZoom && oldRotation == newRotation) || !mpQuadGrid ||
        mpQuadGrid->GetElementCount() == 0)
        return;
    auto grid = std::make_unique<VQMQuadGrid>(mpQuadGrid->GetSize(), mpQuadGrid->GetQuadrantSize());
    for (const Element* old : CollectGridElements())
    {
        cIQ3DModelInstance* model = old->GetModel();
        if (!model)
            continue;
        auto* element = new Element;
        element->SetFlags(old->GetFlags());
        element->SetModel(model);
        element->SetBox(old->GetBox());
        PlaceElement(*grid, element, newRotation);
        model->SetCustomData(element);
        const unsigned flags = QuadrantFlagsFor(element);
        if (!grid->AddElement(element, flags))
        {
            element->SetGridRect(kGridFallbackQuadrants);
            if (!grid->AddElement(element, flags))
                model->SetCustomData(nullptr);
        }
        element->Release();
    }
    // The old elements go with their grid; the new ones hold the models.
    mpQuadGrid = std::move(grid);
}

void cVQM3DRender::PlaceModelsForView(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    mpDrawContext->mZoom = newZoom;
    mpDrawContext->mZoomAsFloat = float(newZoom);
    mpDrawContext->mRotation = newRotation;
    RebuildQuadGrid(oldZoom, oldRotation, newZoom, newRotation);
    if (oldZoom != newZoom)
        ReevaluateBackingStoreObjectFlags();
}
