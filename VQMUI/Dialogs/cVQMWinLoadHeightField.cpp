#include "VQMUI/Dialogs/cVQMWinLoadHeightField.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/cIHBWinBtn.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/JXFramework.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <iterator>

namespace LoadHeightField
{
constexpr cJXRect kArea{20, 20, 424, 288};
constexpr int32 kBrowserMargin = 8;
constexpr uint32 kGutter = 4;
constexpr uint8 kFillRed = 25, kFillGreen = 3, kFillBlue = 220;
constexpr const char* kImageFilters[] = {"*.bmp", "*.png", "*.gif", "*.jpg", "*.jpeg", "*.tga"};
constexpr uint32 kFilterSet = 0;
constexpr uint32 kTextGroup = 0x6A231EAA;
constexpr uint32 kFilterDescription = 0x4A9F1428;
constexpr uint32 kEscape = 27;
constexpr auto kFillLock = cIHBBuffer::eLockFlags(0x8001);

cJXAutoRefCount<cIHBWinFileBrowser> MakeBrowser()
{
    cJXAutoRefCount<cIHBWinFileBrowser> browser;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (registry)
        registry->GetClassObject(cIHBWinFileBrowser::kCLSID, cIHBWinFileBrowser::kIID,
                                 browser.AsPPVoidParam());
    return browser;
}
} // namespace LoadHeightField

cVQMWinLoadHeightField::cVQMWinLoadHeightField()
{
    SetID(kWindowID);
}

cVQMWinLoadHeightField::~cVQMWinLoadHeightField()
{
    Shutdown();
}

bool cVQMWinLoadHeightField::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    SetArea(LoadHeightField::kArea);
    PrivateBuffer(true);
    SetFillColor(LoadHeightField::kFillRed, LoadHeightField::kFillGreen, LoadHeightField::kFillBlue);
    mpBrowser = LoadHeightField::MakeBrowser();
    if (!mpBrowser)
        return false;
    cIHBWin* browser = mpBrowser->AsIHBWin();
    browser->SetID(kBrowserID);
    mpBrowser->SetGutters(LoadHeightField::kGutter, LoadHeightField::kGutter, LoadHeightField::kGutter);
    for (const char* filter : LoadHeightField::kImageFilters)
        mpBrowser->AddFilter(cJXString(filter), nullptr, 0, LoadHeightField::kFilterSet);
    cJXString description;
    VQMLoadString(description, LoadHeightField::kTextGroup, LoadHeightField::kFilterDescription, nullptr);
    mpBrowser->AddFilterSetDescription(description, LoadHeightField::kFilterSet);
    mpBrowser->SetCurrentFilterSet(LoadHeightField::kFilterSet);
    mpBrowser->SetDefaultDirectoryLocation(mInitialDirectory);
    browser->SetNotificationTarget(this);
    ChildAdd(browser);
    // The browser lays itself out when it starts: its place comes after.
    browser->SetArea(cJXRect{LoadHeightField::kBrowserMargin, LoadHeightField::kBrowserMargin,
                             GetW() - LoadHeightField::kBrowserMargin,
                             GetH() - LoadHeightField::kBrowserMargin});
    return true;
}

// The folder the player ended in stays readable after the browser goes.
bool cVQMWinLoadHeightField::Shutdown()
{
    if (mpBrowser)
    {
        KeepCurrentDirectory();
        mpBrowser = nullptr;
    }
    return cHBWin::Shutdown();
}

void cVQMWinLoadHeightField::KeepCurrentDirectory()
{
    cJXString current;
    if (mpBrowser && mpBrowser->GetCurrentDirectoryLocation(current))
        mInitialDirectory = current;
}

bool cVQMWinLoadHeightField::FileChosen()
{
    cIHBWinFileBrowser::Selection selection;
    return mpBrowser && mpBrowser->GetSelection(selection) &&
           selection.mnType == cIHBWinFileBrowser::kSelectionFile;
}

void cVQMWinLoadHeightField::EndModalRun(uint64 result)
{
    VQMEndModalRun(this, result);
}

bool cVQMWinLoadHeightField::DoMessage(cHBMessage& message)
{
    if (message.mType == cIHBWinFileBrowser::kNoticeDoubleClick)
    {
        // Only a file closes the window; a folder opens in the browser.
        if (FileChosen())
            EndModalRun(kChosen);
        return true;
    }
    const bool activated =
        message.mType == cHBMessage::Command && message.CommandID() == cIHBWinBtn::BtnNotifyActivated;
    const uint32 control = uint32(message.mData2);
    if (activated && control == cIHBWinFileBrowser::kOKButton && FileChosen())
    {
        EndModalRun(kChosen);
        return true;
    }
    if (activated && control == cIHBWinFileBrowser::kCancelButton && mpBrowser)
    {
        EndModalRun(kCancelled);
        return true;
    }
    return cHBWin::DoMessage(message);
}

bool cVQMWinLoadHeightField::HBOnKeyDown(uint32 key, uint32 flags)
{
    if (key != LoadHeightField::kEscape)
        return cHBWin::HBOnKeyDown(key, flags);
    EndModalRun(kCancelled);
    return true;
}

bool cVQMWinLoadHeightField::HBPaint()
{
    cIHBBuffer* buffer = GetBufferToDrawTo();
    if (!buffer || !buffer->Lock(LoadHeightField::kFillLock))
        return true;
    buffer->Fill(GetFillColor(), cJXRect{0, 0, GetW(), GetH()}, nullptr);
    buffer->Unlock(LoadHeightField::kFillLock);
    return true;
}

bool cVQMWinLoadHeightField::GetSelection(cIHBWinFileBrowser::Selection& selection)
{
    return mpBrowser && mpBrowser->GetSelection(selection);
}

void cVQMWinLoadHeightField::GetInitialDirectory(cJXString& out)
{
    KeepCurrentDirectory();
    out = mInitialDirectory;
}

void cVQMWinLoadHeightField::SetInitialDirectory(const cJXString& directory)
{
    mInitialDirectory = directory;
    if (mpBrowser)
        mpBrowser->SetCurrentDirectoryLocation(directory);
}
