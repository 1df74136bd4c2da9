// Inserting, removing, moving and changing the models the renderer draws.
// Changes to models of the stored static image wait in the change queue
// until the image can be repaired.
#include "VQM000App/Renderer/VQM3DGridElement.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
using HeldModel = cJXAutoRefCount<cIQ3DModelInstance>;
using Element = VQM3DGridElement;
using Change = VQMModelChangeQueueItem;

// What ChangeModel is asked to take in.
enum : int
{
    kChangeHighlight = 1,
    kChangeLook = 2,
    kChangeArea = 3,
    kChangeMove = 4,
    kChangeFlags = 5,
};

bool IsFiniteBox(const cQ3DBoundingBox& box)
{
    const float corners[] = {box.minimum.x, box.minimum.y, box.minimum.z,
                             box.maximum.x, box.maximum.y, box.maximum.z};
    return std::all_of(std::begin(corners), std::end(corners), [](float v) { return std::isfinite(v); });
}

// The queued kind that redraws what a change of the model's look needs.
int QueuedKindOfChange(int kind)
{
    switch (kind)
    {
    case kChangeLook:
        return Change::kRedrawModel;
    case kChangeArea:
        return Change::kRedrawArea;
    default:
        return Change::kReevaluate;
    }
}
} // namespace

bool cVQM3DRender::IsModelChangeQueued(const cIQ3DModelInstance* model, int kind) const
{
    return std::any_of(mModelChangeQueue.begin(), mModelChangeQueue.end(),
                       [&](const Change& item)
                       { return item.mpModel == model && (kind < 0 || item.mKind == kind); });
}

void cVQM3DRender::AppendModelChange(cIQ3DModelInstance* model, VQM3DGridElement* element, int kind,
                                     const cQ3DBoundingBox& oldBox)
{
    mModelChangeQueue.push_back(Change{model, uint8(kind), oldBox});
    element->AddFlags(Element::kChangeQueued);
    // Past this many, one full redraw is cheaper than the repairs.
    if (mModelChangeQueue.size() == kModelChangeQueueOverflow)
        DoFullViewUpdate(kReasonOverflow);
}

bool cVQM3DRender::IsModelInserted(cIQ3DModelInstance* model)
{
    const Element* element = model ? Element::OfModel(model) : nullptr;
    if (!element)
        return false;
    if (!element->HasFlags(Element::kChangeQueued))
        return true;
    if (IsModelChangeQueued(model, Change::kRemoveStatic))
        return false;
    if (mModelChangeQueue.size() >= kModelChangeQueueSettle)
        ProcessModelChangeQueue();
    return true;
}

bool cVQM3DRender::InsertModel(cIQ3DModelInstance* model)
{
    if (!model || !mpQuadGrid)
        return false;
    const HeldModel hold(model);
    if (const Element* existing = Element::OfModel(model))
    {
        // Only a pending change, a removal, may leave room for it again.
        if (!existing->HasFlags(Element::kChangeQueued) || !IsModelChangeQueued(model, -1))
            return false;
        ProcessModelChangeQueue();
        if (Element::OfModel(model))
            return false;
    }
    auto* element = new Element;
    element->SetModel(model);
    PlaceElement(*mpQuadGrid, element, CurrentRotation());
    UpdateGridElementObjectFlags(model, element);
    // A box of no real extent has no place in the grid.
    const bool inserted = IsFiniteBox(element->GetBox()) && mpQuadGrid->AddElement(element, kQuadrantRedraw);
    if (inserted)
    {
        model->SetCustomData(element);
        element->AddFlags(Element::kInserted);
        if (ModelShouldGoIntoBackingStore(element))
            AppendModelChange(model, element, Change::kInsertStatic, cQ3DBoundingBox::Empty());
    }
    element->Release();
    return inserted;
}

bool cVQM3DRender::RemoveGridElement(cIQ3DModelInstance* model, VQM3DGridElement* element)
{
    element->AddRef();
    const bool removed = mpQuadGrid->RemoveElement(element);
    model->SetCustomData(nullptr);
    if (removed)
        element->SetModel(nullptr);
    element->Release();
    return removed;
}

bool cVQM3DRender::RemoveModel(cIQ3DModelInstance* model)
{
    Element* element = model ? Element::OfModel(model) : nullptr;
    if (!element)
        return false;
    const HeldModel hold(model);
    if (element->HasFlags(Element::kChangeQueued))
    {
        ProcessModelChangeQueue();
        element = Element::OfModel(model);
        if (!element)
            return false;
    }
    // A model of the stored image leaves it with the next repair.
    if (element->HasFlags(Element::kStatic))
    {
        AppendModelChange(model, element, Change::kRemoveStatic, element->GetBox());
        return true;
    }
    return RemoveGridElement(model, element);
}

bool cVQM3DRender::MoveModel(cIQ3DModelInstance* model)
{
    if (!model)
        return false;
    const HeldModel hold(model);
    Element* element = Element::OfModel(model);
    if (!element)
        InsertModel(model);
    else if (element->HasFlags(Element::kStatic))
        AppendModelChange(model, element, Change::kMove, element->GetBox());
    else
        MoveGridElement(element, model);
    return true;
}

bool cVQM3DRender::ChangeModel(cIQ3DModelInstance* model, int kind)
{
    Element* element = model ? Element::OfModel(model) : nullptr;
    if (!element)
        return false;
    const HeldModel hold(model);
    if (kind == kChangeMove)
        return MoveModel(model);
    if (kind == kChangeHighlight)
    {
        if (model->GetDrawAttributes().mHighlightType != 0)
        {
            element->AddFlags(Element::kHighlighted);
            mpQuadGrid->SetQuadrantFlagsForElement(element, kQuadrantRedraw);
        }
        else
            element->ClearFlags(Element::kHighlighted);
        return true;
    }
    // The dynamic pass draws a model outside the stored image anew every
    // frame anyway.
    if (kind == kChangeFlags || element->HasFlags(Element::kStatic))
        AppendModelChange(model, element, QueuedKindOfChange(kind), cQ3DBoundingBox::Empty());
    return true;
}
