/*
 * One step of a tutorial, handed its interpreter and index by Init and then asked through getters
 * for its texts, target, area and view settings. The getters read members directly, while the
 * action methods return fixed answers and change nothing.
 */
#include "VQMAdvisors/cVQMTutorialTask.h"

cVQMTutorialTask::~cVQMTutorialTask() = default;

// Interface queries and both counting calls go to cJXUnknown, so one reference count governs the
// task's life.
bool cVQMTutorialTask::QueryInterface(uint32 iid, void** out)
{
    return cJXUnknown::QueryInterface(iid, out);
}

uint32 cVQMTutorialTask::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMTutorialTask::Release()
{
    return cJXUnknown::Release();
}

bool cVQMTutorialTask::Init(cIKZLua* lua, int32 index)
{
    mpLua = lua;
    mIndex = index;
    return true;
}

bool cVQMTutorialTask::Shutdown()
{
    return true;
}

VQMRect<int> cVQMTutorialTask::GetRegion()
{
    return mArea;
}

int32 cVQMTutorialTask::GetGUID()
{
    return mGUID;
}

bool cVQMTutorialTask::HasButtonGUID(uint32)
{
    return false;
}

// The three message getters return references to members, valid only as long as the task lives.
const cIHBString& cVQMTutorialTask::GetInstructionMsg()
{
    return mInstruction;
}

const cIHBString& cVQMTutorialTask::GetTryAgainMsg()
{
    return mTryAgain;
}

const cIHBString& cVQMTutorialTask::GetCongratulationMsg()
{
    return mCongratulation;
}

uint32 cVQMTutorialTask::GetTargetGUID()
{
    return mTargetID;
}

cIHBWin* cVQMTutorialTask::GetTargetWindow()
{
    return nullptr;
}

bool cVQMTutorialTask::DoLink(const cIHBString&)
{
    return true;
}

bool cVQMTutorialTask::ExecuteTask()
{
    return false;
}

bool cVQMTutorialTask::ShowHintsForUsers()
{
    return true;
}

bool cVQMTutorialTask::EndTask()
{
    return true;
}

bool cVQMTutorialTask::drawDecals(int32, int32, int32, int32)
{
    return true;
}

int32 cVQMTutorialTask::GetExtraData()
{
    return mExtraData;
}

uint32 cVQMTutorialTask::GetCatalogButtonItemID()
{
    // With no buttons the answer is 0; otherwise the first button stands for the list.
    return mButtons.empty() ? 0 : mButtons.front();
}

int32 cVQMTutorialTask::GetWhichFunction()
{
    return mFunction;
}

bool cVQMTutorialTask::handleButtons(uint32 id)
{
    // An id of 0 is refused first, so a task whose mTargetID is 0 doesn't claim a button without
    // an id.
    return id != 0 && id == mTargetID;
}

int32 cVQMTutorialTask::GetZoomLevel()
{
    return mZoomLevel;
}

int32 cVQMTutorialTask::GetWindowOffsetX()
{
    return mWindowOffsetX;
}

int32 cVQMTutorialTask::GetWindowOffsetY()
{
    return mWindowOffsetY;
}

bool cVQMTutorialTask::IsEdgeScrollingAllowed()
{
    // The member stores the prohibition, so the answer is its opposite.
    return !mbNoEdgeScroll;
}

bool cVQMTutorialTask::TriggerFire(const VQMRect<int>&)
{
    return false;
}

bool cVQMTutorialTask::checkGridDataJobFinished(int32, int32)
{
    return true;
}

void cVQMTutorialTask::JumpToLocation(int32, int32) {}

cIVQMOccupant* cVQMTutorialTask::FindNearestBuilding(const VQMRect<int>&)
{
    return nullptr;
}
