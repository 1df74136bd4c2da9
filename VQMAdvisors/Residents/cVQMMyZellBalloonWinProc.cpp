/*
 * Drives the balloon window of one resident by a tick message that posts itself again. A tick
 * moves the window above the resident and then steps a timed cycle: hidden, fading in, shown,
 * fading out. Leaving the hidden state needs a new balloon from the resident's queues; its
 * pictures are painted into the window's private buffer, and its sound may start once the fade-in
 * is over. Init creates the window and starts the ticks, and Shutdown stops them and detaches the
 * window from the view. While the resident is inactive, the cycle rests in kDisabled.
 */
#include "VQMAdvisors/Residents/cVQMMyZellBalloonWinProc.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellBalloonAdvice.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace nsMyZellBalloon
{
// The sound events of a balloon: play a sound as an instance, place the
// instance in the city, stop the instance.
constexpr uint32 kSoundPlay = 1;
constexpr uint32 kSoundPlace = 0xCA45190F;
constexpr uint32 kSoundStop = 2;
constexpr auto kPaintLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
constexpr int32 kStartSize = 100;
// Marks each resident's balloon sounds apart from other instances.
constexpr uint32 kFirstSoundHandle = 0x6B700000;
// Grows by one with each object built, so the first balloon uses 0x6B700000 and the second
// 0x6B700001. The handle stays with the object for all its sounds.
uint32 sNextSoundHandle = kFirstSoundHandle;
} // namespace nsMyZellBalloon

cVQMMyZellBalloonWinProc::cVQMMyZellBalloonWinProc(cIVQMMyZell* resident)
    : mpResident(resident), mSoundHandle(nsMyZellBalloon::sNextSoundHandle++)
{
}

cVQMMyZellBalloonWinProc::~cVQMMyZellBalloonWinProc()
{
    // A tick still waiting in the server would otherwise be delivered to a destroyed object.
    if (cIHBMessageServer2* server = WL::spMS2)
        server->CancelGeneralMessagePostsToTarget(this);
}

bool cVQMMyZellBalloonWinProc::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBWinProc::kIID:
        *out = static_cast<cIHBWinProc*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    default:
        return cJXUnknown::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMMyZellBalloonWinProc::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMMyZellBalloonWinProc::Release()
{
    return cJXUnknown::Release();
}

void cVQMMyZellBalloonWinProc::SetHiddenDuration(int32 milliseconds)
{
    mHiddenDuration = milliseconds;
}

void cVQMMyZellBalloonWinProc::SetShownDuration(int32 milliseconds)
{
    mShownDuration = milliseconds;
}

// create_window hands this value to the window once, so set it before the first Init; a later
// change alters the timing of the states but not the window's own fade.
void cVQMMyZellBalloonWinProc::SetFadeDuration(int32 milliseconds)
{
    mFadeDuration = milliseconds;
}

bool cVQMMyZellBalloonWinProc::Init()
{
    // The window is made once. A further Init keeps it and restarts the timer and the ticks, and
    // after a failed creation Init can be tried again.
    if (!mbInitialised)
    {
        if (!create_window())
            return false;
        mbInitialised = true;
    }
    mTimer.Restart();
    mbShutDown = false;
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        // One chain of ticks, however often Init runs.
        server->CancelGeneralMessagePostsToTarget(this);
        // This one message object serves the whole chain, as DoMessage posts the message it
        // received again.
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(kMsgTick);
        server->GeneralMessagePostToTarget(tick, this);
    }
    return true;
}

bool cVQMMyZellBalloonWinProc::create_window()
{
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIHBWinGen> window;
    if (!registry ||
        !registry->GetClassObject(cIHBWinGen::kCLSID, cIHBWinGen::kIID, window.AsPPVoidParam()) || !window)
        return false;
    cIHBWin* win = window->AsIHBWin();
    // Without a title bar before the view starts the window: a title bar
    // would widen it to its own least width.
    window->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    if (cIHBWin* view = WL::spView3DWin)
        view->ChildAdd(win);
    // on_paint draws into this private buffer and does nothing without it.
    win->PrivateBuffer(true);
    win->SetFlag(cIHBWin::FadeEffects, true);
    // The same duration times the states kFadingIn and kFadingOut, which keeps the cycle in step
    // with the visible fade.
    win->SetFadeEffectPeriod(mFadeDuration, mFadeDuration);
    win->SetArea(0, 0, nsMyZellBalloon::kStartSize, nsMyZellBalloon::kStartSize);
    window->SetWinProc(this);
    win->HideWindow();
    win->SetFlag(cIHBWin::AcceptFocus, false);
    for (const cIHBWin::tWinFlag flag :
         {cIHBWin::IgnoreMouse, cIHBWin::PBuffTrans, cIHBWin::PBuffErase, cIHBWin::AlphaBlend})
        win->SetFlag(flag, true);
    win->SendToBack();
    win->SetID(kWindowID);
    // Set last: until then DoWinProcMessage turns down whatever the window sends during its
    // set-up.
    mpWindow = window;
    return true;
}

bool cVQMMyZellBalloonWinProc::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Detaching the window procedure may drop the last outside reference, so this one keeps the
    // object alive until the method returns.
    cJXAutoRefCount<cVQMMyZellBalloonWinProc> self(this);
    mbShutDown = true;
    if (cIHBMessageServer2* server = WL::spMS2)
        server->CancelGeneralMessagePostsToTarget(this);
    stop_sound(false);
    mpCurrentAdvice = nullptr;
    mIcons.clear();
    mpResident = nullptr;
    cIHBWin* win = mpWindow->AsIHBWin();
    // Detached first, so that removing and shutting down the window sends nothing back here. win
    // is borrowed from mpWindow, which is therefore released only after win->Shutdown.
    mpWindow->SetWinProc(nullptr);
    // The view lets go of the balloon, which would otherwise outlive its
    // resident there.
    if (cIHBWin* parent = win->GetParentWin())
        parent->ChildRemove(win);
    win->Shutdown();
    mpWindow = nullptr;
    mbInitialised = false;
    return true;
}

bool cVQMMyZellBalloonWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!mpWindow || window != mpWindow->AsIHBWin())
        return false;
    switch (message.mType)
    {
    case cIHBWinProc::kPaintAfterBackground:
        on_paint();
        return true;
    // These two are reported as handled without drawing; the pictures are painted after the
    // background.
    case cIHBWinProc::kPaintFirst:
    case cIHBWinProc::kPaintLast:
        return true;
    default:
        return false;
    }
}

bool cVQMMyZellBalloonWinProc::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgTick)
        return false;
    // The work of a tick calls into the resident, so the object holds itself in case those calls
    // release it.
    cJXAutoRefCount<cVQMMyZellBalloonWinProc> self(this);
    // The next tick is posted before the work is done. If that work leads to Shutdown, the
    // cancelling there removes this post as well and the chain ends.
    if (!mbShutDown)
        post_tick(message);
    tick();
    return true;
}

void cVQMMyZellBalloonWinProc::post_tick(cIHBMessage2* message)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        server->GeneralMessagePostToTarget(message, this);
}

void cVQMMyZellBalloonWinProc::tick()
{
    if (!update_enabled())
        return;
    update_position();
    update_state();
}

// Tells whether the rest of the tick may run; a true result also means that mpWindow is set, which
// update_state relies on. A resident who becomes active again starts in kHidden with a fresh
// timer, so the full hidden time passes before a balloon. On becoming inactive the window is
// hidden and the timer stopped, once.
bool cVQMMyZellBalloonWinProc::update_enabled()
{
    if (!mbInitialised || !mpResident)
        return false;
    if (mpResident->IsActive())
    {
        if (mState == kDisabled)
            go_to(kHidden);
        return true;
    }
    if (mState != kDisabled)
    {
        cIHBWin* win = mpWindow->AsIHBWin();
        if (win->IsVisible())
            win->HideWindow();
        mState = kDisabled;
        mTimer.Stop();
    }
    return false;
}

void cVQMMyZellBalloonWinProc::update_position()
{
    if (!mpWindow)
        return;
    cIHBWin* win = mpWindow->AsIHBWin();
    const int32 width = win->GetW();
    const int32 height = win->GetH();
    // Without a screen location the window is parked just outside the top left corner of its
    // parent. Otherwise it is centred over the resident: a width of 100 and a resident at x 400
    // give a left edge of 350.
    int32 x = -width;
    int32 y = -height;
    int32 screenX = 0;
    int32 screenY = 0;
    if (mpResident && mpResident->GetCurrentScreenLocationXY(&screenX, &screenY))
    {
        x = screenX - width / 2;
        y = screenY - height - kLiftAboveResident;
    }
    win->HBWinMoveTo(x, y);
}

void cVQMMyZellBalloonWinProc::go_to(eState state)
{
    mState = state;
    mTimer.Restart();
}

// Makes at most one change of state per tick. The comparisons are strict, so with a duration of
// 500 the state still holds at 500 and changes at 501.
void cVQMMyZellBalloonWinProc::update_state()
{
    const int64 elapsed = int64(mTimer.GetElapsedTime());
    cIHBWin* win = mpWindow->AsIHBWin();
    switch (mState)
    {
    case kFadingIn:
        if (elapsed > mFadeDuration)
        {
            start_sound();
            go_to(kShown);
        }
        break;
    case kShown:
        if (elapsed > mShownDuration)
        {
            // Hiding starts the window's fade; the sound goes on until kFadingOut has run its
            // time.
            win->HideWindow();
            go_to(kFadingOut);
        }
        break;
    case kFadingOut:
        if (elapsed > mFadeDuration)
        {
            stop_sound(false);
            go_to(kHidden);
        }
        break;
    case kHidden:
        // If no balloon is found, the timer is not restarted, so the queues are asked again on the
        // next tick instead of after another full wait.
        if (elapsed > mHiddenDuration && set_new_balloon())
        {
            // Ends a sound left from a balloon that kDisabled cut short, since that change of
            // state does not stop it.
            stop_sound(false);
            win->ShowWindow();
            go_to(kFadingIn);
            win->InvalidateSelf();
            mbPaintPending = true;
        }
        break;
    case kDisabled:
        break;
    }
}

void cVQMMyZellBalloonWinProc::release_current()
{
    if (mpCurrentAdvice)
    {
        // Finished is set before shown is cleared, so the balloon is never without both bits in
        // between.
        mpCurrentAdvice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusFinished, true);
        mpCurrentAdvice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown, false);
    }
    mpCurrentAdvice = nullptr;
    mIcons.clear();
}

// Appends to mIcons, which release_current must have emptied. The counted references keep the
// pictures for painting, and indexes without a picture are skipped.
void cVQMMyZellBalloonWinProc::take_pictures(cIVQMMyZellBalloonAdvice* advice)
{
    for (int32 index = 0; index < advice->GetIconBalloonCount(); ++index)
        if (cIHBBuffer* picture = advice->GetIconBalloon(index))
            mIcons.emplace_back(picture);
}

// Retires the old balloon, then prefers an event balloon to a plain one. An event without pictures
// is marked finished and leaves the place to the plain balloon. A plain balloon without pictures
// still becomes current, but the result is false, and the next attempt retires it through
// release_current.
bool cVQMMyZellBalloonWinProc::set_new_balloon()
{
    release_current();
    if (!mpResident)
        return false;
    if (cIVQMMyZellBalloonAdvice* event = mpResident->GetNextBalloonEventAdvice())
    {
        take_pictures(event);
        // An event balloon without a picture has nothing to say on screen.
        if (mIcons.empty())
            event->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusFinished, true);
        else
        {
            mpCurrentAdvice = event;
            event->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown, true);
        }
    }
    cIVQMMyZellBalloonAdvice* plain = mpResident->GetNextBalloonAdvice();
    if (plain && !mpCurrentAdvice)
    {
        take_pictures(plain);
        mpCurrentAdvice = plain;
        plain->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown, true);
    }
    grow_window();
    return !mIcons.empty();
}

// Starts from the present size, so the window never shrinks. A window of 100 by 100 with pictures
// of 120 by 60 and 40 by 130 becomes 120 by 130.
void cVQMMyZellBalloonWinProc::grow_window()
{
    if (!mpWindow)
        return;
    cIHBWin* win = mpWindow->AsIHBWin();
    int32 width = win->GetW();
    int32 height = win->GetH();
    for (const cJXAutoRefCount<cIHBBuffer>& picture : mIcons)
    {
        width = std::max(width, int32(picture->Width()));
        height = std::max(height, int32(picture->Height()));
    }
    if (width != win->GetW() || height != win->GetH())
        win->SetSize(width, height);
}

void cVQMMyZellBalloonWinProc::on_paint()
{
    // The pictures are drawn once for each new balloon. If the buffer is missing or cannot be
    // locked, the flag stays set and the next paint message tries again.
    if (!mbPaintPending || !mpWindow)
        return;
    cIHBWin* win = mpWindow->AsIHBWin();
    cIHBBuffer* target = win->GetPrivateBuffer();
    if (!target || !target->Lock(nsMyZellBalloon::kPaintLock))
        return;
    // Every copy stays inside the balloon's buffer: a later picture taller
    // or wider than the first reaches past the first one's edges.
    const cJXRect clip = target->GetBufferArea();
    int32 firstLeft = 0;
    int32 firstTop = 0;
    int32 firstWidth = 0;
    int32 firstHeight = 0;
    for (size_t index = 0; index < mIcons.size(); ++index)
    {
        cIHBBuffer* picture = mIcons[index];
        const int32 width = int32(picture->Width());
        const int32 height = int32(picture->Height());
        int32 left = 0;
        int32 top = 0;
        if (index == 0)
        {
            firstWidth = width;
            firstHeight = height;
            // The first picture is centred on the bottom edge, and later ones are centred on the
            // first. In a window of 120 by 130, a first picture of 80 by 60 goes to 20, 70, and a
            // second of 40 by 20 goes to 20 + 20 = 40, 70 + 20 = 90.
            firstLeft = left = (win->GetW() - width) / 2;
            firstTop = top = win->GetH() - height;
        }
        else
        {
            left = firstLeft + (firstWidth - width) / 2;
            top = firstTop + (firstHeight - height) / 2;
        }
        target->Blt(picture, cJXRect{0, 0, width, height}, cJXRect{left, top, left + width, top + height},
                    &clip);
    }
    target->Unlock(nsMyZellBalloon::kPaintLock);
    mbPaintPending = false;
}

void cVQMMyZellBalloonWinProc::start_sound()
{
    cIHBSndSys* sounds = WL::spSS;
    cVQMAdvisorSystem* advisors = cVQMAdvisorSystem::spInstance;
    if (!sounds || !mpCurrentAdvice || !mpResident || !advisors)
        return;
    const uint32 sound = mpCurrentAdvice->GetSoundID(mpResident->IsMale());
    const double drawn = advisors->GetRandom()->RandomDoubleRangeUniform(0.0, 100.0);
    // A chance of 0 never plays, as the draw is not below 0; 25 plays about one time in four.
    // RequestToPlaySound comes last, so the resident is not asked for a sound that is missing or
    // has lost the draw.
    if (sound == 0 || !(double(mpCurrentAdvice->GetSoundChance()) > drawn) ||
        !mpResident->RequestToPlaySound())
        return;
    // Played before it is placed, because the second event refers to the instance by the handle
    // given here.
    sounds->PostEvent(nsMyZellBalloon::kSoundPlay, sound, mSoundHandle, 0, 0);
    float location[3] = {};
    // Going through int32 keeps negative coordinates defined: -3.7 becomes -3 and then its
    // unsigned bit pattern, while a direct cast of a negative float to uint32 is undefined.
    if (mpResident->GetLocation(location))
        sounds->PostEvent(nsMyZellBalloon::kSoundPlace, mSoundHandle, uint32(int32(location[0])),
                          uint32(int32(location[1])), uint32(int32(location[2])));
    // Set even when no location was found, so that stop_sound still ends the instance.
    mbSoundPlaying = true;
}

void cVQMMyZellBalloonWinProc::stop_sound(bool flag)
{
    cIHBSndSys* sounds = WL::spSS;
    // The flag lets callers stop freely: without a started sound nothing is posted, and one start
    // gets at most one stop.
    if (!sounds || !mbSoundPlaying)
        return;
    sounds->PostEvent(nsMyZellBalloon::kSoundStop, mSoundHandle, flag ? 1 : 0, 0, 0);
    mbSoundPlaying = false;
}
