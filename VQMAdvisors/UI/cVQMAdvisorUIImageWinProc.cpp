/*
 * Paints an animated 3D head into a window's rectangle and keeps it moving. Window messages bind
 * and release the window, and each paint asks for the next, while animation ticks, for which
 * Enable registers the object, advance the instance being shown. The mood picks a pair of models
 * through the advisor, and mpCurrent is the one of the two that plays. Painting borrows the
 * renderer and driver that the city view and window toolkit also use, so DoPaint hands camera,
 * viewport and toolkit state back before it returns.
 */
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"

#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>

namespace nAdvisorHead
{
constexpr float kDepthNear = -400.0f;
constexpr float kDepthFar = 400.0f;
// Half a turn about y, as single precision has it.
constexpr float kHalfTurnCosine = -1.0f;
constexpr float kHalfTurnSine = -8.742278e-8f;
} // namespace nAdvisorHead

using namespace nAdvisorHead;

cIVQMAdvisor* cVQMAdvisorUIImageWinProc::AdvisorFor(int32 advisorID)
{
    cIVQMAdvisorSystem* system = WL::spAdvisorSystem;
    return system ? system->GetAdvisor(advisorID) : nullptr;
}

cVQMAdvisorUIImageWinProc::cVQMAdvisorUIImageWinProc(int32 advisorID) : mAdvisorID(advisorID) {}

cVQMAdvisorUIImageWinProc::~cVQMAdvisorUIImageWinProc() = default;

bool cVQMAdvisorUIImageWinProc::QueryInterface(uint32 iid, void** out)
{
    // Each base is a separate subobject, so the pointer is cast to the requested one before it
    // goes out through void**. An unknown ID leaves out untouched and adds no reference.
    if (iid == 1 || iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMAdvisorUIImageWinProc::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMAdvisorUIImageWinProc::Release()
{
    // The count starts at 0, so the first holder has to call AddRef. A call that finds 1 deletes
    // the object without lowering the count, and no member may be touched after that.
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

// Gives the row of the two model tables: 0 becomes kAlarm (3), 1 becomes kBad (2), 5 becomes kGood
// (1), and any other number, such as 2 or -1, becomes kNeutral (0). The result is therefore a
// valid index into those four-entry tables.
int32 cVQMAdvisorUIImageWinProc::MoodIndexOf(int32 mood)
{
    switch (mood)
    {
    case 0:
        return kAlarm;
    case 1:
        return kBad;
    case 5:
        return kGood;
    default:
        return kNeutral;
    }
}

bool cVQMAdvisorUIImageWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    switch (message.mType)
    {
    case cIHBWinProc::kAttached:
        Init(window);
        return true;
    case cIHBWinProc::kDetaching:
        Shutdown();
        return true;
    case cIHBWinProc::kPaintAfterBackground:
        // Read again at each paint, so the head follows a window that has moved since Init.
        if (mpWindow)
            mpWindow->GetAreaAbsolute(mArea);
        DoPaint();
        // Heads move every frame: the next one paints again.
        if (mpWindow)
            mpWindow->InvalidateSelfAndParents();
        return true;
    default:
        return false;
    }
}

bool cVQMAdvisorUIImageWinProc::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // The elapsed time travels as the bit pattern of a float in the low 32 bits of data 3:
    // 0x3F000000 arrives as 0.5, where a numeric conversion would give 1056964608.
    if (message->GetType() == kVQMMessageAnimationTick &&
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        DoAnimationTick(std::bit_cast<float>(uint32(standard->GetData3())));
    return true;
}

void cVQMAdvisorUIImageWinProc::Init(cIHBWin* window)
{
    if (mbInitialised || !window)
        return;
    mbInitialised = true;
    mpWindow = window;
    DrawStraightToTheScreen(window);
    window->GetAreaAbsolute(mArea);
    if (cIHBWin* main = window->GetMainWindow())
    {
        mMainWidth = uint16(main->GetW());
        mMainHeight = uint16(main->GetH());
    }
    mpCamera = new cQ3DCamera;
    mpCamera->Init();
    mpCamera->SetOrtho(0.0f, float(mArea.Width()), 0.0f, float(mArea.Height()), kDepthNear, kDepthFar);
    cQ3DTransform& local = mpCamera->LocalXform();
    cQ3DTransform turned = local;
    turned.rotation = cQ3DMatrix3::Identity();
    // The half turn negates x and z, so a head at x = -60 shows at 60, the middle of a camera
    // range 120 wide. That is why DoPaint passes PlaceHead a negative x.
    turned.rotation[0][0] = kHalfTurnCosine;
    turned.rotation[0][2] = kHalfTurnSine;
    turned.rotation[2][0] = -kHalfTurnSine;
    turned.rotation[2][2] = kHalfTurnCosine;
    turned.partMask |= cQ3DTransform::kRotation;
    // A new count makes the camera derive its view from the turned frame.
    ++turned.changeCounter;
    local = turned;
}

// The head is drawn by the 3D renderer into the frame itself, not into a
// window's buffer: the window keeps none, and it is plotted after the
// windows beneath it, whose buffers would otherwise be laid over the head.
void cVQMAdvisorUIImageWinProc::DrawStraightToTheScreen(cIHBWin* window)
{
    window->SetFlag(cIHBWin::PBuff, false);
    window->SetFlag(cIHBWin::DelayedPlot, true);
}

// Enable(false) leaves the tick list and drops the pair, but returns at once if the head was
// already disabled, so the pointers are cleared here too. mpCurrent has a reference of its own,
// which LoadModels(false) does not release.
void cVQMAdvisorUIImageWinProc::Shutdown()
{
    if (!mbInitialised)
        return;
    mbInitialised = false;
    Enable(false);
    mpWindow = nullptr;
    mpCamera = nullptr;
    mpFirst = nullptr;
    mpSecond = nullptr;
    mpCurrent = nullptr;
}

// An unchanged state returns early, so repeated calls do not register twice. Removal passes the
// same priority as registration. Without a tick manager the models still load, but no ticks are
// asked for.
void cVQMAdvisorUIImageWinProc::Enable(bool enable)
{
    if (enable == mbEnabled)
        return;
    mbEnabled = enable;
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (enable && ticks)
        ticks->AddTickableObject(this, kTickPriority);
    else if (ticks)
        ticks->RemoveTickableObject(this, kTickPriority);
    LoadModels(enable);
}

void cVQMAdvisorUIImageWinProc::ForceMood(int32 mood)
{
    const int32 index = MoodIndexOf(mood);
    if (index == mMoodIndex)
        return;
    mMoodIndex = index;
    mLoopCount = 0;
    // While disabled this only clears the pair; the new mood index is used once Enable(true) loads
    // the models.
    LoadModels(mbEnabled);
}

void cVQMAdvisorUIImageWinProc::PlaceHead(float x, float y, float z, float scale)
{
    if (!mpCurrent)
        return;
    // SetPosition has to come before GetTransform: SetTransform writes the whole transform back,
    // and a copy taken earlier would undo the move.
    mpCurrent->SetPosition({x, y, z});
    cQ3DTransform transform;
    mpCurrent->GetTransform(transform);
    transform.scale = scale;
    if (scale != 1.0f)
        transform.partMask |= cQ3DTransform::kScale;
    else
        transform.partMask &= uint8(~cQ3DTransform::kScale);
    ++transform.changeCounter;
    mpCurrent->SetTransform(transform);
}

// The cheat's variant where it exists, else the advisor's own head.
cJXAutoRefCount<cIQ3DModelInstanceAnimated> cVQMAdvisorUIImageWinProc::LoadHead(uint32 modelID)
{
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> instance;
    cIHBPersistResourceManager* resources = WL::spRM;
    if (!resources)
        return instance;
    cJXAutoRefCount<cIQ3DResModel> model;
    // With the cheat on, model 0x20 is looked for at 0x120 first. If nothing is found there, model
    // stays null and the normal lookup below runs.
    if (mbLlamaCheatActive)
        resources->GetResource({kModelType, kModelGroup, modelID + kCheatModelOffset}, cIQ3DResModel::kIID,
                               model.AsPPVoidParam(), 0, nullptr);
    if (!model)
        resources->GetResource({kModelType, kModelGroup, modelID}, cIQ3DResModel::kIID, model.AsPPVoidParam(),
                               0, nullptr);
    cIQ3DModelInstanceAnimated* made = nullptr;
    if (!model || !model->GetModelInstance(0, &made) || !made)
        return instance;
    instance = made;
    // The smart pointer has added its own reference by now, so the one that came with
    // GetModelInstance is given back; otherwise the instance would never be freed.
    made->Release();
    instance->SetSelfIlluminated(true);
    return instance;
}

void cVQMAdvisorUIImageWinProc::LoadModels(bool load)
{
    if (!load)
    {
        // Zeroed IDs make the next load go through. With the old ID left in place, the comparison
        // further down would return early and both pointers would stay empty.
        mLoadedModelID = mSecondModelID = 0;
        mpFirst = nullptr;
        mpSecond = nullptr;
        return;
    }
    cIVQMAdvisor* advisor = AdvisorFor(mAdvisorID);
    if (!advisor)
        return;
    // The two tables lie four apart: kBad (2) asks the advisor for head animations 2 and 6.
    const int32 first = int32(advisor->GetHeadAnimID(int32(mMoodIndexToModelIndexA[mMoodIndex])));
    const int32 second = int32(advisor->GetHeadAnimID(int32(mMoodIndexToModelIndexB[mMoodIndex])));
    if (first == mLoadedModelID)
        return;
    mLoadedModelID = first;
    mSecondModelID = second;
    mpFirst = LoadHead(uint32(first));
    mpSecond = LoadHead(uint32(second));
    SetCurrent(mpFirst);
}

void cVQMAdvisorUIImageWinProc::SetCurrent(cIQ3DModelInstanceAnimated* instance)
{
    mpCurrent = instance;
    if (mpCurrent)
        mpCurrent->SetFrame(0);
}

void cVQMAdvisorUIImageWinProc::DoAnimationTick(float elapsed)
{
    if (!mpCurrent)
        return;
    mpCurrent->DoAutoFrameUpdate(elapsed);
    const int32 frame = mpCurrent->GetFrame();
    // A restart shows as frame 0 after a tick that ended on another frame. The mLastFrame test
    // keeps an animation that rests on frame 0 for several ticks from being counted again.
    if (frame != 0 || mLastFrame == 0)
    {
        mLastFrame = frame;
        return;
    }
    // The animation just started over.
    if (mLoopCount++ == 0)
    {
        SetCurrent(mpFirst);
        mLoopTarget = mRandom.RandomSint32RangeUniform(1, 3);
    }
    else if (mLoopCount == mLoopTarget)
    {
        mLoopCount = 0;
        SetCurrent(mpSecond);
    }
    mLastFrame = mpCurrent ? mpCurrent->GetFrame() : 0;
}

void cVQMAdvisorUIImageWinProc::DoPaint()
{
    const int32 width = mArea.Width();
    const int32 height = mArea.Height();
    // Position and scale are in window pixels: 120 by 100 with mOffset 10 gives x -60, y -10 and
    // scale 85. PlaceHead handles a missing instance itself, so it can run before the checks.
    PlaceHead(float(-(width / 2)), float(-mOffset), 0.0f, float(height) * kHeadScale);
    cIVQM3DRender* renderer = WL::spRenderer;
    cIHBGDriver* driver = WL::spGDriver;
    // A window with no room left draws nothing.
    if (!mpCamera || !renderer || !driver || !mpCurrent || width - mOffset <= 0 || height <= 0)
        return;
    cIVQMDrawContext* context = renderer->GetDrawContext();
    if (!context)
        return;
    cQ3DCamera* viewCamera = renderer->GetCamera();
    // The window toolkit keeps its own viewport, transform and state on the
    // driver: it gives them up while the head draws and sets them again
    // after, or the windows painted next would land where the head was.
    cIHBDrawContext* toolkit = mpWindow ? mpWindow->GetDrawContext() : nullptr;
    // No early return may be added from here on: Suspend and BorrowRenderSystem are undone only by
    // the matching calls at the end, in reverse order.
    if (toolkit)
        toolkit->Suspend();
    renderer->BorrowRenderSystem();
    // The area's y runs down from the top, the viewport's up from the bottom: a main window 600
    // high and an area bottom of 150 give 450. The check above keeps the narrowed width from
    // wrapping when it becomes unsigned.
    driver->SetViewport(uint32(mArea.left), uint32(mMainHeight - mArea.bottom), uint32(width - mOffset),
                        uint32(height));
    mpCamera->SetViewport(float(width - mOffset), float(height));
    // Only depth is cleared, so the head is drawn over the existing picture and is not hidden by
    // depth values left there. As in OpenGL, depth writes have to be on for that clear to act.
    driver->DepthMask(true);
    driver->ClearDepth(1.0);
    driver->Clear(kClearDepth);
    context->SetDefaultRenderStateUnilaterally();
    context->SetCamera(mpCamera);
    context->SetDepthOffset(0);
    mpCurrent->Draw(context, false);
    context->SetCamera(viewCamera);
    driver->SetViewport();
    renderer->ReturnRenderSystem();
    if (toolkit)
        toolkit->Resume();
}
