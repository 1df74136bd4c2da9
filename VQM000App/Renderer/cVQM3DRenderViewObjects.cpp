/*
 * Keeps the renderer's view objects in one priority-ordered list per stage, beside the separately
 * held terrain view. Adding, removing and reading by stage go through ViewObjectList, which turns
 * a stage number into a slot of mViewObjects. Adding to or removing from a static stage also
 * clears mbBackingStoreValid, because the stored image then no longer matches the list.
 */
#include "VQM000App/Renderer/cVQM3DRender.h"

#include <algorithm>

namespace
{
// The position here is the index into mViewObjects: stage 3 uses slot 0, stage 2 uses slot 3.
constexpr int kStages[] = {3, 5, 0, 2};
} // namespace

std::vector<VQMViewObjectInfo>* cVQM3DRender::ViewObjectList(int stage)
{
    const auto found = std::find(std::begin(kStages), std::end(kStages), stage);
    if (found == std::end(kStages))
        return nullptr;
    return &mViewObjects[size_t(found - std::begin(kStages))];
}

const std::vector<VQMViewObjectInfo>& cVQM3DRender::GetViewObjects(int stage)
{
    // Static, so the reference returned for an unknown stage stays valid after the call.
    static const std::vector<VQMViewObjectInfo> kNone;
    const std::vector<VQMViewObjectInfo>* list = ViewObjectList(stage);
    return list ? *list : kNone;
}

// Stages 0 and 2 are part of the stored static image.
bool cVQM3DRender::IsStaticStage(int stage)
{
    return stage == 0 || stage == 2;
}

bool cVQM3DRender::AddViewObject(cIVQMViewObject3D* object, int stage, unsigned priority)
{
    std::vector<VQMViewObjectInfo>* list = ViewObjectList(stage);
    if (!object || !list)
        return false;
    // Equal priorities keep the order of registration.
    const auto later =
        std::find_if(list->begin(), list->end(),
                     [&](const VQMViewObjectInfo& entry) { return entry.mPriority > priority; });
    // The list stays in ascending priority: adding 2 to 1, 2, 5 inserts before the 5, and with no
    // higher entry the object goes last.
    list->insert(later, VQMViewObjectInfo{object, priority});
    if (IsStaticStage(stage))
        mbBackingStoreValid = false;
    return true;
}

// Takes out every entry of the object, as AddViewObject does not look for duplicates.
bool cVQM3DRender::RemoveViewObject(cIVQMViewObject3D* object)
{
    if (!object)
        return false;
    bool found = false;
    if (object == mpTerrainView)
    {
        mpTerrainView = nullptr;
        found = true;
    }
    for (int stage : {5, 3, 2, 0})
    {
        // The stages of this loop are all in kStages, so the pointer is never null.
        std::vector<VQMViewObjectInfo>& list = *ViewObjectList(stage);
        const auto removed =
            std::remove_if(list.begin(), list.end(),
                           [&](const VQMViewObjectInfo& entry) { return entry.mpObject == object; });
        // Nothing removed here, so the stored image stays valid.
        if (removed == list.end())
            continue;
        list.erase(removed, list.end());
        found = true;
        if (IsStaticStage(stage))
            mbBackingStoreValid = false;
    }
    return found;
}

bool cVQM3DRender::FindViewObject(cIVQMViewObject3D* object)
{
    if (!object)
        return false;
    if (object == mpTerrainView)
        return true;
    return std::any_of(mViewObjects.begin(), mViewObjects.end(),
                       [&](const std::vector<VQMViewObjectInfo>& list)
                       {
                           return std::any_of(list.begin(), list.end(),
                                              [&](const VQMViewObjectInfo& entry)
                                              { return entry.mpObject == object; });
                       });
}

void cVQM3DRender::ReleaseViewObjects()
{
    for (std::vector<VQMViewObjectInfo>& list : mViewObjects)
        list.clear();
}
