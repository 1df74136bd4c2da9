#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Snapshots/cVQMWinAnimationRecorder.h"

// Picking in the view through the renderer, and the animation recorder.

bool cVQMView3DWin::PickTerrain(int x, int y, float* point, bool flag)
{
    if (cIVQM3DRender* renderer = mCity.GetRenderer())
        return renderer->PickTerrain(x, y, point, false, flag);
    point[0] = point[1] = point[2] = 0.0f;
    return false;
}

bool cVQMView3DWin::PickOccupant(int x, int y, cIVQMOccupant*& out)
{
    out = nullptr;
    cIQ3DModelInstance* model = nullptr;
    cIVQM3DRender* renderer = mCity.GetRenderer();
    if (!renderer || !renderer->Pick(x, y, nullptr, model) || !model)
        return false;
    cIHBUnknown* owner = model->GetOwner();
    const bool found = owner && owner->QueryInterface(cIVQMOccupant::kIID, reinterpret_cast<void**>(&out));
    model->Release();
    return found;
}

// One recorder at a time, under the view's own ID for it; its frames go to
// the player's data folder.
bool cVQMView3DWin::AddWinAnimationRecorder(bool on)
{
    cIHBWin* existing = GetChildWindowFromID(kAnimationRecorderID);
    if (!on)
        return !existing || ChildDelete(existing);
    if (existing)
        return existing->PullToFront();
    cJXAutoRefCount<cVQMWinAnimationRecorder> recorder(new cVQMWinAnimationRecorder);
    cJXString folder;
    WL::UserDataDirectory(folder);
    folder.Append("RecordedAnimations/", 19);
    recorder->SetAnimationOutputDirectory(folder, true);
    recorder->SetID(kAnimationRecorderID);
    return ChildAdd(recorder);
}
