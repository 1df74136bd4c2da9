#include "VQMUI/Snapshots/cVQMWinAnimationRecorder.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMUI/Windows/cVQMWinResizableOutline.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace nAnimationRecorder
{
constexpr cJXRect kRecorderArea{4, 4, 288, 103};
constexpr cJXRect kOutlineArea{100, 100, 262, 222};
constexpr uint32 kFontSize = 10;
constexpr uint32 kFieldStyle = 0x11FF;
constexpr int kFieldEditFlag = 0x200;
constexpr int kButtonFlagCleared = 0x20;
constexpr uint32 kSaveQuality = 100;
constexpr uint32 kMessagePlain = 0;
constexpr uint32 kMessageYesNo = 3;
constexpr auto kFillLock = cIHBBuffer::eLockFlags(0x8001);
constexpr auto kOutlineLock = cIHBBuffer::eLockFlags(0x8008);

struct sLabel
{
    cJXRect area;
    const char* text;
};
constexpr sLabel kLabels[] = {{{3, 7, 54, 27}, "Name:"},
                              {{3, 27, 53, 45}, "Rate (ms):"},
                              {{105, 27, 152, 45}, "Time (s):"},
                              {{3, 48, 52, 64}, "Output:"}};

bool FolderExists(const cJXString& path)
{
    std::error_code error;
    return path.Strlen() != 0 && std::filesystem::is_directory(path.ToChar(), error);
}

bool MakeFolder(const cJXString& path)
{
    std::error_code error;
    std::filesystem::create_directories(path.ToChar(), error);
    return FolderExists(path);
}

cJXString WithSlash(const cJXString& folder)
{
    cJXString out(folder);
    if (out.Strlen() != 0 && !out.EndsWith("/", 1))
        out.Append("/", 1);
    return out;
}

template <class T> void ReleaseHeld(T*& held)
{
    if (T* old = std::exchange(held, nullptr))
        old->Release();
}
} // namespace nAnimationRecorder

cVQMWinAnimationRecorder::cVQMWinAnimationRecorder(const cJXString& settingsPath)
    : mSettingsPath(settingsPath), mRecordingTimer(cJXTimer::kMilliseconds)
{
    if (mSettingsPath.Strlen() == 0 && WL::spVQM)
        WL::spVQM->GetAppIniFilePath(mSettingsPath);
    ReadPreferences();
}

cVQMWinAnimationRecorder::~cVQMWinAnimationRecorder()
{
    DestroyInternalBitmaps();
    nAnimationRecorder::ReleaseHeld(mpSnapshotExtension);
}

// ---------------------------------------------------------------------------
// Settings

void cVQMWinAnimationRecorder::ReadPreferences()
{
    if (mSettingsPath.Strlen() == 0)
        return;
    cJXIniFile settings(mSettingsPath);
    settings.ReadEntry(kSection, "Name", mName);
    settings.ReadEntry(kSection, "Rate", mRate);
    settings.ReadEntry(kSection, "Time", mTime);
    settings.ReadNumber(kSection, "Run", mRunNumber);
    settings.ReadEntry(kSection, "Output Directory", mOutputDirectory);
    settings.ReadEntry(kSection, "PV Directory", mToolDirectory);
    int32 type = mOutputType;
    if (settings.ReadNumber(kSection, "Output Type", type))
        mOutputType = std::clamp<int32>(type, kOutputNone, kOutputJPEG);
    // No option chosen writes JPEG frames, as the selector's last option.
    if (mOutputType == kOutputNone)
        mOutputType = kOutputJPEG;
}

void cVQMWinAnimationRecorder::WritePreferences()
{
    if (mSettingsPath.Strlen() == 0)
        return;
    cJXIniFile settings(mSettingsPath);
    settings.WriteEntry(kSection, "Name", FieldText(mpNameField, mName));
    settings.WriteEntry(kSection, "Rate", FieldText(mpRateField, mRate));
    settings.WriteEntry(kSection, "Time", FieldText(mpTimeField, mTime));
    settings.WriteNumber(kSection, "Run", mRunNumber);
    settings.WriteEntry(kSection, "Output Directory", mOutputDirectory);
    settings.WriteEntry(kSection, "PV Directory", mToolDirectory);
    settings.WriteNumber(kSection, "Output Type", GetOutputType());
}

cJXString cVQMWinAnimationRecorder::FieldText(cIHBWinTextEdit* field, const cJXString& fallback) const
{
    if (!field)
        return fallback;
    cJXString text;
    field->GetText(text);
    return text;
}

void cVQMWinAnimationRecorder::SetFieldTexts(const cJXString& name, const cJXString& rate,
                                             const cJXString& time)
{
    mName = name;
    mRate = rate;
    mTime = time;
    for (auto [field, text] : {std::pair{mpNameField, &mName}, {mpRateField, &mRate}, {mpTimeField, &mTime}})
        if (field)
            field->SetText(*text, false);
}

int32 cVQMWinAnimationRecorder::GetOutputType() const
{
    return mpFormatSelector ? int32(mpFormatSelector->GetValue()) : mOutputType;
}

void cVQMWinAnimationRecorder::SetAnimationOutputDirectory(const cIHBString& folder, bool keepCurrent)
{
    if (keepCurrent && (nAnimationRecorder::FolderExists(mOutputDirectory) ||
                        (mOutputDirectory.Strlen() != 0 && nAnimationRecorder::MakeFolder(mOutputDirectory))))
        return;
    mOutputDirectory = nAnimationRecorder::WithSlash(cJXString(folder));
}

void cVQMWinAnimationRecorder::SetSnapshotExtension(cIHBGSnapshotExtension* extension)
{
    if (extension)
        extension->AddRef();
    nAnimationRecorder::ReleaseHeld(mpSnapshotExtension);
    mpSnapshotExtension = extension;
}

// ---------------------------------------------------------------------------
// Pure rules

int32 cVQMWinAnimationRecorder::FramesToRecord(const cJXString& rate, const cJXString& time, int32& period,
                                               float& duration)
{
    char* end = nullptr;
    const double rateValue = std::strtod(rate.ToChar(), &end);
    const bool rateRead = end != rate.ToChar();
    const double timeValue = std::strtod(time.ToChar(), &end);
    const bool timeRead = end != time.ToChar();
    period = rateRead && rateValue >= 1.0 && rateValue < 1.0e9 ? int32(rateValue) : 0;
    duration = timeRead && timeValue > 0.0 && timeValue < 1.0e6 ? float(timeValue) : 0.0f;
    if (period <= 0 || duration <= 0.0f)
        return 0;
    return int32((1000.0f / float(period)) * duration);
}

int32 cVQMWinAnimationRecorder::BufferCount(int32 frames, int32 width, int32 height)
{
    int64 count = std::min<int64>(frames, kMostBuffers);
    const int64 pixels = int64(width) * int64(height);
    if (pixels > 0 && count * pixels > kMostBufferedPixels)
        count = kMostBufferedPixels / pixels;
    return int32(std::max<int64>(count, 0));
}

std::string cVQMWinAnimationRecorder::FrameFileName(const std::string& folder, const std::string& name,
                                                    int32 run, int32 frame, int32 type)
{
    const char* extension = type == kOutputBMP ? ".bmp" : type == kOutputPNG ? ".png" : ".jpg";
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %03d_%03d", run, frame);
    return folder + name + numbers + extension;
}

void cVQMWinAnimationRecorder::FixAnimationName(cJXString& name)
{
    std::string text = name.ToChar();
    if (text.size() > kNameLimit)
        text.resize(kNameLimit);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c)
                              {
                                  const auto byte = uint8(c);
                                  return !std::isalnum(byte) && !std::isspace(byte);
                              }),
               text.end());
    name.FromChar(text.c_str());
}

// ---------------------------------------------------------------------------
// The window

bool cVQMWinAnimationRecorder::Init()
{
    if (mbInitialized)
        return true;
    if (cIHBFontSys* fonts = JX::FO(); fonts && !mpFont)
        mpFont = fonts->FontAcquire(cJXString("Arial MT"), 0, nAnimationRecorder::kFontSize, 0, true);
    // The city view names its recorder before adding it.
    if (GetID() == 0)
        SetID(kWindowID);
    SetFlag(PBuff, true);
    SetArea(nAnimationRecorder::kRecorderArea);
    SetFillColor(140, 154, 174);
    mTextColor = MakeFillColor(0, 0, 0);
    cHBWin::Init();
    mbInitialized = true;
    GetPVDirectory();
    MakeControls();
    MakeOutline();
    if (!mpSnapshotExtension && WL::spGDriver)
        WL::spGDriver->QueryInterface(cIHBGSnapshotExtension::kIID,
                                      reinterpret_cast<void**>(&mpSnapshotExtension));
    if (WL::spWinLocationSaver && mpOutline)
    {
        int x = 0;
        int y = 0;
        if (WL::spWinLocationSaver->GetWindowRestoreLocation(kOutlineID + 1, x, y, true))
            mpOutline->SetSize(x, y);
        WL::spWinLocationSaver->RestoreWindowLocation(mpOutline, true);
        WL::spWinLocationSaver->RestoreWindowLocation(this, true);
    }
    for (cIHBWin* window : {static_cast<cIHBWin*>(mpOutline), static_cast<cIHBWin*>(this)})
        if (window)
        {
            window->PullToFront();
            window->SetFlag(Raisable, false);
        }
    return true;
}

void cVQMWinAnimationRecorder::MakeControls()
{
    for (const nAnimationRecorder::sLabel& label : nAnimationRecorder::kLabels)
    {
        cJXAutoRefCount<cHBWinText> text(new cHBWinText);
        text->SetArea(label.area);
        text->SetCaption(cJXString(label.text));
        text->SetFlag(IgnoreMouse, true);
        ChildAdd(text);
    }
    auto* status = new cHBWinText;
    status->SetArea(3, 67, 100, 98);
    status->SetFlag(IgnoreMouse, true);
    ChildAdd(status);
    mpStatusText = status;
    UpdateStatusText();
    struct sField
    {
        cIHBWinTextEdit*& held;
        cJXRect area;
        const cJXString& text;
    };
    for (const sField& field :
         {sField{mpNameField, {57, 6, 183, 22}, mName}, sField{mpRateField, {57, 27, 103, 44}, mRate},
          sField{mpTimeField, {146, 27, 183, 44}, mTime}})
    {
        auto* edit = new cHBWinTextEdit(int(nAnimationRecorder::kFieldStyle));
        edit->SetArea(field.area);
        static_cast<cIHBWinTextEdit*>(edit)->SetFlag(nAnimationRecorder::kFieldEditFlag);
        ChildAdd(edit);
        edit->SetText(field.text, false);
        field.held = edit;
    }
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return;
    struct sButton
    {
        cIHBWinBtn*& held;
        uint32 id;
        cJXRect area;
        const char* caption;
    };
    for (const sButton& button : {sButton{mpStartButton, kStartButtonID, {96, 70, 152, 92}, "Start"},
                                  sButton{mpCloseButton, kCloseButtonID, {159, 70, 215, 92}, "Close"},
                                  sButton{mpSnapButton, kSnapButtonID, {222, 70, 278, 92}, "Snap"}})
    {
        cIHBWinBtn* made = controls->CreateButton(button.id, cJXString(button.caption), nullptr, nullptr, 0);
        if (!made)
            continue;
        made->SetBtnFlag(nAnimationRecorder::kButtonFlagCleared, false);
        made->AsIHBWin()->SetArea(button.area);
        ChildAdd(made->AsIHBWin());
        button.held = made;
    }
    if (mpSnapButton)
        mpSnapButton->AsIHBWin()->SetFlag(Enabled, false);
    const cJXRect selectorArea{53, 44, 278, 68};
    mpFormatSelector = controls->CreateOptGrp(0, cJXString(""), &selectorArea);
    if (mpFormatSelector)
    {
        mpFormatSelector->SetOptGrpFlag(1, false);
        mpFormatSelector->SetOptGrpFlag(2, true);
        mpFormatSelector->SetOptGrpFlag(4, false);
        mpFormatSelector->SetOptGrpFlag(8, false);
        int32 left = 4;
        for (auto [id, caption] : {std::pair{kOutputBMP, "bmp"}, {kOutputPNG, "png"}, {kOutputJPEG, "jpg"}})
        {
            cJXRect area{left, 2, left + 60, 22};
            mpFormatSelector->OptBtnAdd(uint32(id), cJXString(caption), 0, nullptr, &area);
            left += 70;
        }
        mpFormatSelector->SetValue(uint32(mOutputType));
        ChildAdd(mpFormatSelector->AsIHBWin());
    }
}

void cVQMWinAnimationRecorder::MakeOutline()
{
    if (mpOutline)
        return;
    mpOutline = new cVQMWinResizableOutline;
    // Held by the recorder as well as by the view it sits in.
    mpOutline->AddRef();
    mpOutline->SetID(kOutlineID);
    mpOutline->SetFlag(PBuff, true);
    mpOutline->SetArea(nAnimationRecorder::kOutlineArea);
    mpOutline->SetColors(0x8C9AAE, 0xBECCE0, 0xBE5A5A);
    mpOutline->SetResizingAndMoving(true, true);
    if (WL::spView3DWin)
        WL::spView3DWin->ChildAdd(mpOutline);
}

bool cVQMWinAnimationRecorder::Shutdown()
{
    if (!mbInitialized)
        return cHBWin::Shutdown();
    mbInitialized = false;
    if (IsRecording())
        Stop();
    if (WL::spWinLocationSaver && mpOutline)
    {
        WL::spWinLocationSaver->SaveWindowLocation(mpOutline);
        WL::spWinLocationSaver->SaveWindowLocation(kOutlineID + 1, mpOutline->GetW(), mpOutline->GetH());
        WL::spWinLocationSaver->SaveWindowLocation(this);
    }
    DestroyInternalBitmaps();
    WritePreferences();
    nAnimationRecorder::ReleaseHeld(mpSnapshotExtension);
    if (mpOutline)
    {
        if (cIHBWin* parent = mpOutline->GetParentWin())
            parent->ChildRemove(mpOutline);
        nAnimationRecorder::ReleaseHeld(mpOutline);
    }
    mpStatusText = nullptr;
    mpNameField = mpRateField = mpTimeField = nullptr;
    nAnimationRecorder::ReleaseHeld(mpStartButton);
    nAnimationRecorder::ReleaseHeld(mpCloseButton);
    nAnimationRecorder::ReleaseHeld(mpSnapButton);
    nAnimationRecorder::ReleaseHeld(mpFormatSelector);
    if (cIHBFontSys* fonts = JX::FO(); fonts && mpFont)
        fonts->FontRelease(std::exchange(mpFont, nullptr));
    return cHBWin::Shutdown();
}

bool cVQMWinAnimationRecorder::HBPaint()
{
    cIHBBuffer* target = GetBufferToDrawTo();
    if (!target)
        return true;
    const cJXRect& area = GetDrawArea();
    if (target->Lock(nAnimationRecorder::kFillLock))
    {
        target->Fill(GetFillColor(), area, nullptr);
        target->Unlock(nAnimationRecorder::kFillLock);
    }
    if (target->Lock(nAnimationRecorder::kOutlineLock))
    {
        DrawRectangleOutline(target, area, mTextColor, 1);
        target->Unlock(nAnimationRecorder::kOutlineLock);
    }
    return true;
}

bool cVQMWinAnimationRecorder::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    HBSetCapture();
    mDragX = x;
    mDragY = y;
    return true;
}

bool cVQMWinAnimationRecorder::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (HBAmCapturing())
        HBWinOffset(x - mDragX, y - mDragY);
    return true;
}

bool cVQMWinAnimationRecorder::HBOnMouseUpL(int32, int32, uint32)
{
    HBReleaseCapture();
    return true;
}

bool cVQMWinAnimationRecorder::HBOnCommand(uint32 id, uint64 value)
{
    if (id != cHBMessage::kStandardNotification)
        return true;
    const uint32 control = uint32(value);
    if (control == kStartButtonID)
        IsRecording() ? Stop() : Start();
    else if (control == kCloseButtonID)
    {
        if (IsRecording())
            Stop();
        if (cIHBWin* parent = GetParentWin(); parent && GetWindowManager())
            GetWindowManager()->PostMessageToTarget(
                parent, cHBMessage::ChildDelete, reinterpret_cast<uint64>(static_cast<cIHBWin*>(this)), 0, 0);
    }
    else if (control == kSnapButtonID && IsRecording())
        RecordCurrentFrame();
    return true;
}

void cVQMWinAnimationRecorder::UpdateStatusText()
{
    char text[96];
    if (IsRecording())
        std::snprintf(text, sizeof text, "Status: Recording.\nFrame count: %d", mFramesInBuffers);
    else
        std::snprintf(text, sizeof text, "Status: Stopped.\nFrame count: 0");
    mStatusText.FromChar(text);
    if (mpStatusText)
        mpStatusText->SetCaption(mStatusText);
}

void cVQMWinAnimationRecorder::GetPVDirectory()
{
    if (nAnimationRecorder::FolderExists(mToolDirectory))
        return;
    mToolDirectory.FromChar("<unknown>");
    cJXString application;
    if (!JX::ADir(application))
        return;
    std::filesystem::path folder(application.ToChar());
    for (folder = folder.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path())
        if (nAnimationRecorder::FolderExists(cJXString((folder / "Bin" / "PV").string().c_str())))
        {
            mToolDirectory.FromChar((folder.string() + "/").c_str());
            return;
        }
}

int64 cVQMWinAnimationRecorder::MessageBox(const cJXString& text, uint32 type)
{
    cIHBWinMgr* manager = GetWindowManager() ? GetWindowManager() : JX::WM();
    return manager ? manager->HBMsgBox(text, cJXString(kTitle), type, true, 0) : 0;
}

cIVQMAnimationTickManager* cVQMWinAnimationRecorder::TickManager()
{
    return WL::ATM();
}

// ---------------------------------------------------------------------------
// Recording

void cVQMWinAnimationRecorder::SetRecordingLook(bool recording)
{
    if (mpStartButton)
        mpStartButton->AsIHBWin()->SetCaption(cJXString(recording ? "Stop" : "Start"));
    if (mpSnapButton)
        mpSnapButton->AsIHBWin()->SetFlag(Enabled, recording);
    UpdateStatusText();
    if (mpOutline)
    {
        mpOutline->SetResizingAndMoving(!recording, true);
        mpOutline->SetFlag(IgnoreMouse, recording);
    }
}

bool cVQMWinAnimationRecorder::Start()
{
    if (IsRecording())
        return false;
    if (!mpSnapshotExtension)
    {
        MessageBox(cJXString("Screencapture cIHBGDriver extension not present."),
                   nAnimationRecorder::kMessagePlain);
        return false;
    }
    if (mOutputDirectory.Strlen() != 0 && !nAnimationRecorder::FolderExists(mOutputDirectory) &&
        !nAnimationRecorder::MakeFolder(mOutputDirectory))
        JX::ADir(mOutputDirectory);
    mOutputDirectory = nAnimationRecorder::WithSlash(mOutputDirectory);
    cJXString name = FieldText(mpNameField, mName);
    FixAnimationName(name);
    const int32 frames =
        FramesToRecord(FieldText(mpRateField, mRate), FieldText(mpTimeField, mTime), mFramePeriod, mDuration);
    // A rate or a time that gives no frame would divide by zero or never end.
    if (frames <= 0)
    {
        MessageBox(cJXString("The rate and the time must give at least one frame."),
                   nAnimationRecorder::kMessagePlain);
        return false;
    }
    mName = name;
    ++mRunNumber;
    mbBatchWriteFailed = false;
    mFramesInBuffers = 0;
    mFramesToRecord = frames;
    mFramesLeft = frames;
    GetCurrentCaptureArea(mCaptureRect);
    if (!CreateInternalBitmaps())
        return false;
    mRecordingTimer.Restart();
    SetRecordingLook(true);
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->PostMessageToTarget(this, kFrameMessage, 0, 0, 0);
    if (cIVQMAnimationTickManager* ticks = TickManager())
    {
        ticks->PauseAnimationSystem(true);
        ticks->SetStepTickTimeDelta(uint32(mFramePeriod) * 1000);
        mbPausedAnimation = true;
    }
    mTickCountdown = kTickCountdown;
    mFirstFrameNumber = 0;
    return true;
}

bool cVQMWinAnimationRecorder::DoMessage(cHBMessage& message)
{
    if (message.mType != kFrameMessage)
        return cHBWin::DoMessage(message);
    if (!IsRecording())
        return true;
    AdvanceFrame();
    if (IsRecording())
        if (cIHBWinMgr* manager = GetWindowManager())
            manager->PostMessageToTarget(this, kFrameMessage, 0, 0, 0);
    return true;
}

void cVQMWinAnimationRecorder::AdvanceFrame()
{
    cIVQMAnimationTickManager* ticks = TickManager();
    if (!ticks)
    {
        if (int32(mRecordingTimer.GetElapsedTime()) < mFramePeriod)
            return;
        RecordCurrentFrame();
        mRecordingTimer.Restart();
        if (--mFramesLeft <= 0)
            Stop();
        return;
    }
    if (--mTickCountdown > 0)
        return;
    RecordCurrentFrame();
    ticks->StepAnimationSystem();
    if (--mFramesLeft <= 0)
        Stop();
    else
        mTickCountdown = kTickCountdown;
}

void cVQMWinAnimationRecorder::GetCurrentCaptureArea(cJXRect& rect) const
{
    rect = mpOutline ? mpOutline->GetAreaAbsolute() : cJXRect{0, 0, 0, 0};
    rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (rect.right <= rect.left)
        rect.right = rect.left + 1 + 1;
    if (rect.bottom <= rect.top)
        rect.bottom = rect.top + 1 + 1;
}

bool cVQMWinAnimationRecorder::CreateInternalBitmaps()
{
    DestroyInternalBitmaps();
    const int32 count = BufferCount(mFramesToRecord, mCaptureRect.Width(), mCaptureRect.Height());
    for (int32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIHBBuffer> buffer;
        if (!WL::spGS || !WL::spGS->CreateBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())))
            buffer = CreateMemoryBuffer();
        if (!buffer || !buffer->Init(uint32(mCaptureRect.Width()), uint32(mCaptureRect.Height()),
                                     cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)))
        {
            DestroyInternalBitmaps();
            return false;
        }
        buffer->AddRef();
        mBuffers.push_back(buffer);
    }
    return true;
}

void cVQMWinAnimationRecorder::DestroyInternalBitmaps()
{
    for (cIHBBuffer* buffer : mBuffers)
        buffer->Release();
    mBuffers.clear();
}

bool cVQMWinAnimationRecorder::RecordCurrentFrame()
{
    if (!mpSnapshotExtension || mBuffers.empty())
        return false;
    if (mFramesInBuffers >= int32(mBuffers.size()))
    {
        // The recording goes on; the end reports the lost batch.
        if (!WriteOutputBitmaps())
            mbBatchWriteFailed = true;
        mFramesInBuffers = 0;
    }
    GetCurrentCaptureArea(mCaptureRect);
    cIHBBuffer* buffer = mBuffers[size_t(mFramesInBuffers)];
    if (!mpSnapshotExtension->CopyColorBuffer(mCaptureRect.left, mCaptureRect.top, mCaptureRect.Width(),
                                              mCaptureRect.Height(), buffer))
        return false;
    ++mFramesInBuffers;
    UpdateStatusText();
    return true;
}

bool cVQMWinAnimationRecorder::WriteOutputBitmaps()
{
    cIHBPictavoFactory* factory = WL::spGF;
    if (!factory)
        return false;
    bool written = true;
    const int32 type = GetOutputType();
    for (int32 i = 0; i < mFramesInBuffers && written; ++i)
    {
        const cJXString path(
            FrameFileName(mOutputDirectory.ToChar(), mName.ToChar(), mRunNumber, mFirstFrameNumber + i, type)
                .c_str());
        if (cJXFile::FileExists(path))
            cJXFile::Remove(path);
        written = factory->SaveToFile(path, mBuffers[size_t(i)], nAnimationRecorder::kSaveQuality);
    }
    mFirstFrameNumber += mFramesInBuffers;
    return written;
}

bool cVQMWinAnimationRecorder::Stop()
{
    if (!IsRecording())
        return false;
    mRecordingTimer.Reset();
    mFramesLeft = 0;
    if (mFramesInBuffers > 0 && MessageBox(cJXString("Would you like to write out the animation frames?"),
                                           nAnimationRecorder::kMessageYesNo) == kAnswerYes)
        WriteOutFinalBitmaps();
    mFramesInBuffers = 0;
    DestroyInternalBitmaps();
    SetRecordingLook(false);
    if (cIVQMAnimationTickManager* ticks = TickManager(); ticks && mbPausedAnimation)
        ticks->PauseAnimationSystem(false);
    mbPausedAnimation = false;
    return false;
}

bool cVQMWinAnimationRecorder::WriteOutFinalBitmaps()
{
    // The last frames are written whatever became of an earlier batch.
    const bool lastBatch = WriteOutputBitmaps();
    const bool written = lastBatch && !mbBatchWriteFailed && WriteAnimatedGraphicFile();
    if (!written)
        MessageBox(cJXString("Animation write failed."), nAnimationRecorder::kMessagePlain);
    return written;
}

bool cVQMWinAnimationRecorder::WriteAnimatedGraphicFile()
{
    const int32 type = GetOutputType();
    if (type < kOutputBMP || type > kOutputJPEG)
        return false;
    cJXString text;
    text.Sprintf("AnimationFrames written OK.\n\n Output is in %s", mOutputDirectory.ToChar());
    MessageBox(text, nAnimationRecorder::kMessagePlain);
    return true;
}
