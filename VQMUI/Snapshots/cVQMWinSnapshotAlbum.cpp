/*
 * Runs the snapshot album: a window procedure that lists album folders, shows one picture at a
 * time with its information, description and counter, and moves the picture view between a small
 * and a large frame. Notices and keys enter through DoWinMsg, which passes them to DoCommand,
 * OnKeyDown or GoToAlbum. The current album, the picture name and path, the picture list and the
 * description as last loaded are the shared state. An edited description is compared with the
 * loaded one, so it has to be saved before the current picture changes. The window is created
 * first, then run by DoModalWin, and on_shutdown lets go of the controls.
 */
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/System/cJXAutoCursor.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Snapshots/cWinBMPViewGVExtra.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace nSnapshotAlbumWindow
{
constexpr int32 kDefaultWidth = 640;
constexpr int32 kDefaultHeight = 480;
constexpr cJXRect kViewArea{12, 39, 304, 257};
// Limits handed to SetZoomRangeMinMax: from one eighth of the size up to four times it.
constexpr float kMinimumZoom = 0.125f;
constexpr float kMaximumZoom = 4.0f;
constexpr int kViewFillColorID = int(0x88963FB4);
constexpr int kNoPictureKeyColorID = int(0x08963F6C);
constexpr uint32 kBusyCursor = 15;
constexpr uint32 kArrowCursor = 1;
constexpr uint32 kEscapeKey = 27;
constexpr uint32 kReturnKey = 13;
constexpr uint32 kF4Key = 115;
// on_init makes the album window the notification target of these controls, which is how their
// notices reach DoWinMsg. A new button handled in DoCommand needs its id here as well.
constexpr uint32 kNotifyingControls[] = {
    cVQMWinSnapshotAlbum::kPreviousButtonID,       cVQMWinSnapshotAlbum::kNextButtonID,
    cVQMWinSnapshotAlbum::kCloseButtonID,          cVQMWinSnapshotAlbum::kDeleteButtonID,
    cVQMWinSnapshotAlbum::kSmallFrameButtonID,     cVQMWinSnapshotAlbum::kLargeFrameButtonIDs[0],
    cVQMWinSnapshotAlbum::kLargeFrameButtonIDs[1], cVQMWinSnapshotAlbum::kAlbumListID};

cJXAutoRefCount<cIHBBuffer> LoadAlbumImage(uint32 group, uint32 instance)
{
    cWLBuffer image(cVQMWinSnapshotAlbum::kImageType, group, instance, cHBBufferColorType::kColorTypeScreen,
                    false);
    // The counted pointer is made while the local cWLBuffer still exists, since that object goes
    // away at the return.
    return cJXAutoRefCount<cIHBBuffer>(image.GetBuffer());
}

// Looks through all levels of children, because controls may sit inside the small or large frame.
// A null window or a failed lookup gives an empty pointer, so users of the result test it before
// each use.
template <class T> cJXAutoRefCount<T> ControlOf(cIHBWin* window, uint32 id)
{
    cJXAutoRefCount<T> control;
    if (window)
        window->GetChildAsRecursive(id, T::kIID, control.AsPPVoidParam());
    return control;
}

// Pairs a text instance with the words AlbumText uses when the game's data yields no text for it.
struct tAlbumNotice
{
    uint32 instance;
    const char* fallback;
};

// The words used when the game's data has none of its own.
constexpr tAlbumNotice kAlbumNotices[] = {
    {cVQMWinSnapshotAlbum::kDescriptionNotSavedText,
     "The description could not be saved. The disk may be full or the album folder read-only."},
    {cVQMWinSnapshotAlbum::kSnapshotNotSavedText,
     "The snapshot could not be saved. The disk may be full or the album folder read-only."},
};

// The game's own text comes first, and a text that loads but is empty counts as missing. Then the
// notice table is searched; an instance with no entry there gives an empty string.
cJXString AlbumText(uint32 instance)
{
    cJXString text;
    if (VQMLoadString(text, cVQMWinSnapshotAlbum::kTextGroup, instance, nullptr) && text.Strlen() != 0)
        return text;
    for (const tAlbumNotice& notice : kAlbumNotices)
        if (notice.instance == instance)
            text.FromChar(notice.fallback);
    return text;
}

bool FileExists(const std::string& path)
{
    // With the error_code overload a missing or unreachable path gives false and not an exception.
    // A folder of that name is false too, as it is not a regular file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Centres the child in a window of the size (unsigned halves of the differences).
void CentreIn(cIHBWin* child, int32 width, int32 height)
{
    if (!child)
        return;
    // A child 300 wide in a width of 640 goes to x = 170. Odd differences round down, so a child
    // 301 wide goes to 169.
    child->HBWinMoveTo(int32(uint32(width - child->GetW()) / 2), int32(uint32(height - child->GetH()) / 2));
}
} // namespace nSnapshotAlbumWindow

cVQMWinSnapshotAlbum::cVQMWinSnapshotAlbum() = default;

cVQMWinSnapshotAlbum::~cVQMWinSnapshotAlbum()
{
    ReleaseControls();
}

bool cVQMWinSnapshotAlbum::QueryInterface(uint32 iid, void** out)
{
    // For an unknown interface the output pointer is left as it was and no reference is added, so
    // the caller must go by the return value.
    if (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    // The reference belongs to the caller, who gives it back with Release.
    AddRef();
    return true;
}

uint32 cVQMWinSnapshotAlbum::AddRef()
{
    return uint32(++mRefCount);
}

// Drops one reference and deletes the object with the last one: a count of 2 becomes 1 and is
// returned, a count of 1 deletes. The object must not be used after a return of 0.
uint32 cVQMWinSnapshotAlbum::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        // A literal, because the member count no longer exists after the delete.
        return 0;
    }
    return uint32(--mRefCount);
}

bool cVQMWinSnapshotAlbum::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    return DoWinMsg(window, message.mType, message.mData1, message.mData2, message.mData3);
}

// Builds the window from its layout script, stretches it over its parent and centres both frames
// in it. The result is true even when the window could not be made, so callers must check the
// output pointer, which is null in that case.
bool cVQMWinSnapshotAlbum::CreateSnapshotAlbumWindow(cIHBWin** out)
{
    *out = nullptr;
    cJXAutoRefCount<cIHBWinGen> window;
    if (!VQMCreateWindowFromScript(kLayoutInstance, nullptr, kAlbumWindowID, cIHBWinGen::kIID,
                                   window.AsPPVoidParam()) ||
        !window)
        return true;
    cIHBWin* win = window->AsIHBWin();
    cIHBWin* parent = win->GetParentWin();
    // Without a parent window the size falls back to 640 by 480.
    const int32 width = parent ? parent->GetW() : nSnapshotAlbumWindow::kDefaultWidth;
    const int32 height = parent ? parent->GetH() : nSnapshotAlbumWindow::kDefaultHeight;
    win->SetArea(0, 0, width, height);
    nSnapshotAlbumWindow::CentreIn(win->GetChildWindowFromIDRecursive(kLargeFrameID), width, height);
    nSnapshotAlbumWindow::CentreIn(win->GetChildWindowFromIDRecursive(kSmallFrameID), width, height);
    window->SetWinProc(this);
    // Has to be set before on_init: loading the first picture there ends in UpdateButtons, and
    // EnableControl does nothing while mpWindow is null.
    mpWindow = win;
    mpWindowGen = window;
    on_init(win);
    *out = win;
    // The local counted pointer drops its reference on return, so the caller gets one of its own.
    win->AddRef();
    return true;
}

// Looks up the controls, builds the picture view and opens the first picture. A second call while
// initialized changes nothing and returns true; only a null window returns false. Controls missing
// from the layout are tolerated, since each use checks its pointer.
bool cVQMWinSnapshotAlbum::on_init(cIHBWin* window)
{
    if (!window)
        return false;
    if (mbInitialized)
        return true;
    for (uint32 id : nSnapshotAlbumWindow::kNotifyingControls)
        if (cIHBWin* control = window->GetChildWindowFromIDRecursive(id))
            control->SetNotificationTarget(window);
    mpAlbumList = nSnapshotAlbumWindow::ControlOf<cIHBWinListBox>(window, kAlbumListID);
    mpInformationText = nSnapshotAlbumWindow::ControlOf<cIHBWinTextEdit>(window, kInformationTextID);
    mpCounterText = nSnapshotAlbumWindow::ControlOf<cIHBWinText>(window, kCounterTextID);
    mpDescriptionText = nSnapshotAlbumWindow::ControlOf<cIHBWinTextEdit>(window, kDescriptionTextID);
    mpSmallFrameButton = nSnapshotAlbumWindow::ControlOf<cIHBWinBtn>(window, kSmallFrameButtonID);
    mpFrameImage = nSnapshotAlbumWindow::LoadAlbumImage(kFrameImageGroup, kFrameImage);

    mpView = new cWinBMPViewGVExtra;
    if (cIHBWin* smallFrame = window->GetChildWindowFromIDRecursive(kSmallFrameID))
        smallFrame->ChildAdd(mpView);
    mpView->SetNotificationTarget(window);
    mpView->SetAlignment(cIWinBMPView::kCentered);
    mpView->SetShouldFitImageAtSizeIn(true);
    mpView->SetArea(nSnapshotAlbumWindow::kViewArea);
    // The hidden geometry of the two states comes from placeholder windows in the layout, so
    // moving a placeholder there moves the view without a code change. Both areas are given before
    // the state is set below.
    if (cIHBWin* placeholder = window->GetChildWindowFromIDRecursive(kSmallPlaceholderID))
        mpView->SetSmallArea(placeholder->GetArea());
    if (cIHBWin* placeholder = window->GetChildWindowFromIDRecursive(kLargePlaceholderID))
        mpView->SetLargeArea(placeholder->GetArea());
    mpView->SetZoomRangeMinMax(nSnapshotAlbumWindow::kMinimumZoom, nSnapshotAlbumWindow::kMaximumZoom);
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        mpView->SetFillColor(controls->DefaultColor(nSnapshotAlbumWindow::kViewFillColorID));
    mpView->SetFlag(cIHBWin::IgnoreMouse, true);
    // Going to the large state and then back leaves the view in the small one, which matches the
    // small frame it was added to.
    mpView->SetSizeInOut(false);
    mpView->SetSizeInOut(true);

    // The order matters: the root is needed to find the albums, and SetInitialFile gives up while
    // the root or the album list is empty.
    UseApplicationAlbumRoot();
    update_list_of_album_directories(false);
    SetInitialFile();
    if (cIHBWinMgr* manager = JX::WM())
        if (cIHBCursorManager* cursors = manager->GetCursorManager())
            cursors->SetCursor(nSnapshotAlbumWindow::kArrowCursor);
    // Set last, after everything is in place; on_shutdown does its work only when this is true.
    mbInitialized = true;
    return true;
}

void cVQMWinSnapshotAlbum::UseApplicationAlbumRoot()
{
    cJXString root;
    // A root that is already set is kept. Without the application object, or when it has no album
    // folder to give, the root stays empty and no picture is opened.
    if (mRoot.empty() && WL::spVQM && WL::spVQM->GetAlbumDirectory(root))
        mRoot = root.ToChar();
}

// Shows the window modally and comes back when the dialog has ended. It needs a window made by
// CreateSnapshotAlbumWindow and does nothing without one.
void cVQMWinSnapshotAlbum::DoModalWin()
{
    cIHBWinMgr* manager = JX::WM();
    if (!mpWindow || !manager)
        return;
    // A scoped object: the pause lasts until this function returns, which covers the whole modal
    // run and the saving of the window's location.
    const cVQMAutoGamePause pause(false, false, true, true);
    if (WL::spWinLocationSaver)
    {
        for (uint32 frame : {kLargeFrameID, kSmallFrameID})
            if (cIHBWin* child = mpWindow->GetChildWindowFromIDRecursive(frame))
                WL::spWinLocationSaver->RestoreWindowLocation(child, true);
        WL::spWinLocationSaver->RestoreWindowLocation(mpWindow, true);
    }
    // A reference held here keeps the window usable after the modal run, when on_shutdown may
    // already have cleared mpWindow and the location is still to be saved.
    cJXAutoRefCount<cIHBWin> window(mpWindow);
    // The keys that close the album reach it wherever the player was typing before.
    manager->HBSetFocus(window);
    manager->DoModalWin(window);
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->SaveWindowLocation(window);
}

// Ends the modal run and asks the parent to delete the window. Both requests are posted as
// messages, the end of the dialog first, so the handler that called this can finish its work on
// the window.
bool cVQMWinSnapshotAlbum::end_dialog(cIHBWin* window, uint32 code)
{
    cIHBWinMgr* manager = JX::WM();
    if (!window || !manager)
        return false;
    // Only a modal window has a run to end; the code travels with that message as its result.
    if (window->GetFlag(cIHBWin::Modal))
        manager->HBWinMsgPost(cHBMessage::DlgEnd, reinterpret_cast<uint64>(window), code);
    // A window without a parent gets no delete request, yet the call still returns true.
    if (cIHBWin* parent = window->GetParentWin())
        manager->PostMessageToTarget(parent, cHBMessage::ChildDelete, reinterpret_cast<uint64>(window), 0, 0);
    return true;
}

// The return value says whether the message was taken. What the parameters mean depends on the
// type: for a command the first is the kind of notice and the second the control's id.
bool cVQMWinSnapshotAlbum::DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64 param3)
{
    switch (type)
    {
    case cHBMessage::Command:
        if (param1 == kListSelectionCommand)
        {
            // Selection notices from other lists are taken as well, but have no effect. An index
            // of no selection is turned away by GoToAlbum.
            if (param2 == kAlbumListID && mpAlbumList)
                GoToAlbum(mpAlbumList->GetSelection());
            return true;
        }
        if (param1 == cHBMessage::kStandardNotification)
            return DoCommand(uint32(param2));
        return false;
    case cHBMessage::KeyDown:
        // A key sent straight to the window counts as taken whether or not it closes the album,
        // unlike the unhandled key below, which reports what OnKeyDown made of it.
        OnKeyDown(window, uint32(param1), uint32(param2));
        return true;
    // A key that a control of the window had the focus for and left alone.
    case cHBMessage::KeyUnhandled:
    {
        // The third parameter carries the address of the original message and the second its type.
        // Only key presses are looked at, and the key and flags are read from that original.
        const auto* original = reinterpret_cast<const cHBMessage*>(param3);
        if (param2 != cHBMessage::KeyDown || !original)
            return false;
        return OnKeyDown(window, original->KeyCode(), original->KeyFlags());
    }
    case cWinBMPViewGVExtra::kStateChangedMessage:
        OnViewStateChanged(param2 != 0);
        return true;
    // The general window refuses to start unless its procedure takes the
    // start notice.
    case cIHBWinProc::kInit:
    case cIHBWinProc::kLayoutDone:
        return true;
    case cIHBWinProc::kShutdown:
        // Reached while the window closes; the controls and mpWindow are null afterwards, which is
        // why the other methods test them.
        on_shutdown();
        return true;
    case cIHBWinProc::kLayoutQuery:
    {
        // The second parameter is the address of a structure to fill in. It is written only when
        // both parameters are non-zero.
        auto* limits = reinterpret_cast<cIHBWinProc::tSizeLimits*>(param2);
        if (!param1 || !limits)
            return false;
        *limits = {kMinimumWindowSize, kMinimumWindowSize, kMaximumWindowSize, kMaximumWindowSize};
        return true;
    }
    default:
        (void)param3;
        return false;
    }
}

bool cVQMWinSnapshotAlbum::OnKeyDown(cIHBWin* window, uint32 key, uint32 flags)
{
    // Return and F4 close the album only together with Alt, so a plain Return is reported as not
    // taken.
    const bool alt = (flags & cHBMessage::kAlt) != 0;
    if (key == nSnapshotAlbumWindow::kEscapeKey ||
        (alt && (key == nSnapshotAlbumWindow::kReturnKey || key == nSnapshotAlbumWindow::kF4Key)))
    {
        end_dialog(window, kCloseCommandID);
        return true;
    }
    return false;
}

bool cVQMWinSnapshotAlbum::DoCommand(uint32 control)
{
    if (control == kCloseCommandID || control == kCloseButtonID)
    {
        // Saved while the description box can still be read, before the window is asked to close.
        SaveDescriptionOfFile();
        end_dialog(mpWindow, kCloseCommandID);
    }
    else if (control == kPreviousButtonID)
        GoToPreviousGraphic();
    else if (control == kNextButtonID)
        GoToNextGraphic();
    else if (control == kDeleteButtonID)
        DeleteCurrentGraphic();
    else if (control == kSmallFrameButtonID)
        SwitchViewState(true);
    else if (control == kLargeFrameButtonIDs[0] || control == kLargeFrameButtonIDs[1])
        SwitchViewState(false);
    else
        return false;
    return true;
}

// Moves the view into the state's frame and shows that frame alone.
void cVQMWinSnapshotAlbum::SwitchViewState(bool small)
{
    if (!mpWindow || !mpView)
        return;
    cIHBWin* from = mpWindow->GetChildWindowFromIDRecursive(small ? kLargeFrameID : kSmallFrameID);
    cIHBWin* to = mpWindow->GetChildWindowFromIDRecursive(small ? kSmallFrameID : kLargeFrameID);
    if (from)
        from->HideWindow();
    // The view moves only if the frame being left really holds it. Asking for the state already
    // shown therefore moves nothing and just shows the frame again.
    if (to && from && from->ChildExists(mpView))
    {
        // This reference keeps the view alive between its removal from one frame and its adding to
        // the other.
        cJXAutoRefCount<cWinBMPViewGVExtra> view(mpView);
        from->ChildRemove(view);
        to->ChildAdd(view);
    }
    if (to)
        to->ShowWindow();
    mpView->SetSizeInOut(small);
    // A view that fits its picture to the small size gets the picture again after the change. The
    // name is passed as a copy because SetCurrentFile assigns mCurrentGraphic itself.
    if (mpView->GetShouldFitImageAtSizeIn() && !mCurrentGraphic.empty())
        SetCurrentFile(std::string(mCurrentGraphic), false);
}

void cVQMWinSnapshotAlbum::OnViewStateChanged(bool small)
{
    if (!mpView)
        return;
    if (mpView->GetShouldFitImageAtSizeIn() && !mCurrentGraphic.empty())
        SetCurrentFile(std::string(mCurrentGraphic), false);
    // Loaded the first time the view becomes large and then kept until ReleaseControls.
    if (!small && !mpLargeFrameImage)
        mpLargeFrameImage = nSnapshotAlbumWindow::LoadAlbumImage(kPictureImageGroup, kLargeFrameImage);
    mpView->PullToFront();
}

// Opens the album at a position in mAlbumDirectories and shows its first picture. An index outside
// the list, such as -1, returns false and changes nothing; an album without pictures is a success
// that shows the placeholder picture.
bool cVQMWinSnapshotAlbum::GoToAlbum(int32 index)
{
    if (index < 0 || size_t(index) >= mAlbumDirectories.size())
        return false;
    // Must come before the current picture is cleared below, because with no current picture there
    // is nothing to save the text for.
    SaveDescriptionOfFile();
    // When the player picked the album in the list, the selection already matches and the list is
    // left alone.
    if (mpAlbumList && mpAlbumList->GetSelection() != index)
        mpAlbumList->SetSelection(index, false);
    mCurrentAlbum = mAlbumDirectories[size_t(index)];
    mCurrentGraphic.clear();
    RefreshGraphicList();
    if (mGraphics.empty())
    {
        set_to_no_image_file(true);
        return true;
    }
    SetCurrentFile(std::string(mGraphics.front()), false);
    set_image_count_text(0, mGraphics.size());
    return true;
}

// Reopens the current picture if the list is filled and the file is still there, and otherwise
// reads the folder and takes the first one. False means there is no root, no album or no picture
// that could be shown.
bool cVQMWinSnapshotAlbum::SetInitialFile()
{
    if (mRoot.empty() || mAlbumDirectories.empty())
        return false;
    if (mCurrentAlbum.empty() && mpAlbumList &&
        (mpAlbumList->GetSelection() < 0 || size_t(mpAlbumList->GetSelection()) >= mAlbumDirectories.size()))
        mpAlbumList->SetSelection(0, true);
    std::string name = mCurrentGraphic;
    if (mGraphics.empty() || name.empty() || !nSnapshotAlbumWindow::FileExists(CurrentAlbumPath() + name))
    {
        RefreshGraphicList();
        if (mGraphics.empty())
            return false;
        name = mGraphics.front();
    }
    // Forgotten so that no description is written for it on the way.
    mCurrentGraphic.clear();
    set_image_count_text(0, mGraphics.size());
    return SetCurrentFile(name, false);
}

// Shows a picture of the current album and fills in its texts. An empty name stands for the first
// picture in the list. A named file that does not exist returns false before anything is saved or
// changed.
bool cVQMWinSnapshotAlbum::SetCurrentFile(const std::string& givenName, bool refresh)
{
    if (!givenName.empty() && !nSnapshotAlbumWindow::FileExists(CurrentAlbumPath() + givenName))
        return false;
    const cJXAutoCursor busy(nSnapshotAlbumWindow::kBusyCursor);
    // Comes before the current path and the boxes are replaced; later, the old text would be saved
    // under the new picture's path.
    SaveDescriptionOfFile();
    if (refresh)
        RefreshGraphicList();
    std::string name = givenName;
    if (name.empty())
    {
        if (mGraphics.empty())
            return false;
        name = mGraphics.front();
    }
    mCurrentGraphic = name;
    mCurrentGraphicPath = CurrentAlbumPath() + name;
    if (mpView)
        mpView->SetBMPFromFile(cJXString(mCurrentGraphicPath.c_str()));
    std::string information;
    GetInformationOfStandardFile(mCurrentGraphicPath, information);
    // The text read here is also what SaveDescriptionOfFile compares with, so it must be the same
    // text that goes into the box.
    GetDescriptionOfFile(mCurrentGraphicPath, mLoadedDescription);
    if (mpInformationText)
        mpInformationText->SetText(cJXString(information.c_str()), false);
    if (mpDescriptionText)
        mpDescriptionText->SetText(cJXString(mLoadedDescription.c_str()), false);
    set_image_count_text();
    UpdateButtons();
    return true;
}

void cVQMWinSnapshotAlbum::UpdateButtons()
{
    EnableControl(kDeleteButtonID, !mGraphics.empty());
    // Set every time: the layout may start the buttons either way.
    mbPreviousNextEnabled = mGraphics.size() >= 2;
    EnableControl(kPreviousButtonID, mbPreviousNextEnabled);
    EnableControl(kNextButtonID, mbPreviousNextEnabled);
}

void cVQMWinSnapshotAlbum::EnableControl(uint32 id, bool enable)
{
    if (cIHBWin* control = mpWindow ? mpWindow->GetChildWindowFromIDRecursive(id) : nullptr)
        control->SetFlag(cIHBWin::Enabled, enable);
}

// Shows a picture without saving the description of the one before. Callers must save it first, as
// the stepping methods do, or clear the current name, as DeleteCurrentGraphic does. A missing file
// returns false and leaves the current picture in place.
bool cVQMWinSnapshotAlbum::GoToGraphic(const std::string& name)
{
    const std::string path = CurrentAlbumPath() + name;
    if (name.empty() || !nSnapshotAlbumWindow::FileExists(path))
        return false;
    mCurrentGraphic = name;
    mCurrentGraphicPath = path;
    if (mpView)
        mpView->SetBMPFromFile(cJXString(path.c_str()));
    std::string information;
    GetInformationOfStandardFile(path, information);
    GetDescriptionOfFile(path, mLoadedDescription);
    if (mpInformationText)
        mpInformationText->SetText(cJXString(information.c_str()), false);
    if (mpDescriptionText)
        mpDescriptionText->SetText(cJXString(mLoadedDescription.c_str()), false);
    set_image_count_text();
    return true;
}

bool cVQMWinSnapshotAlbum::GoToNextGraphic()
{
    const cJXAutoCursor busy(nSnapshotAlbumWindow::kBusyCursor);
    if (!mpView)
        return false;
    if (mCurrentGraphic.empty() || mGraphics.empty())
    {
        RefreshGraphicList();
        if (mGraphics.empty())
        {
            set_to_no_image_file(true);
            return false;
        }
        mCurrentGraphic = mGraphics.front();
    }
    SaveDescriptionOfFile();
    const auto found = std::find(mGraphics.begin(), mGraphics.end(), mCurrentGraphic);
    // Wraps at the end: with three pictures, position 2 gives 3 % 3 = 0. A current picture missing
    // from the list leads to the first. The list is not empty here, so the remainder is never
    // taken by zero.
    const size_t next =
        found == mGraphics.end() ? 0 : size_t(found - mGraphics.begin() + 1) % mGraphics.size();
    GoToGraphic(std::string(mGraphics[next]));
    set_image_count_text(next, mGraphics.size());
    return true;
}

bool cVQMWinSnapshotAlbum::GoToPreviousGraphic()
{
    // With nothing to step back from, the other direction handles it, including the case of an
    // empty folder. That also keeps the size - 1 below from wrapping under zero.
    if (mCurrentGraphic.empty() || mGraphics.empty())
        return GoToNextGraphic();
    const cJXAutoCursor busy(nSnapshotAlbumWindow::kBusyCursor);
    SaveDescriptionOfFile();
    const auto found = std::find(mGraphics.begin(), mGraphics.end(), mCurrentGraphic);
    const size_t at = size_t(found - mGraphics.begin());
    // From position 0 of three pictures this gives 2, the last; a picture not in the list leads to
    // the last as well.
    const size_t previous = found == mGraphics.end() || at == 0 ? mGraphics.size() - 1 : at - 1;
    GoToGraphic(std::string(mGraphics[previous]));
    set_image_count_text(previous, mGraphics.size());
    return true;
}

// Deletes the picture with its information and description files, then shows the next one. If the
// picture itself cannot be removed, the player is told and its other files and the display stay as
// they are.
bool cVQMWinSnapshotAlbum::DeleteCurrentGraphic()
{
    if (!mpView || mCurrentGraphic.empty())
        return false;
    const std::string path = mCurrentGraphicPath;
    if (!cJXFile::Remove(cJXString(path.c_str())))
    {
        TellPlayer(kDeleteFailedText);
        return false;
    }
    std::string sidecar;
    get_path_for_info_file(path, sidecar);
    // The results for the two companion files are ignored: a picture may have neither, and the
    // deletion still counts.
    cJXFile::Remove(cJXString(sidecar.c_str()));
    get_path_for_description_file(path, sidecar);
    cJXFile::Remove(cJXString(sidecar.c_str()));
    const std::string deleted = mCurrentGraphic;
    // Nothing to keep for a picture that is gone.
    mCurrentGraphic.clear();
    mLoadedDescription.clear();
    // The folder, not the list read when the album opened, tells whether
    // that was the last picture: one taken since must not go with the album.
    mGraphics = ListPictures();
    if (mGraphics.empty())
    {
        const std::string album = mCurrentAlbum;
        set_to_no_image_file(true);
        // By its own folder: the list box may have another album selected.
        if (mbDeleteAlbumWithLastGraphic)
            DeleteAlbumByFolder(album);
        return true;
    }
    // The list no longer holds the deleted name, so the next position is found by comparing names.
    const size_t next = PictureAfter(deleted);
    GoToGraphic(std::string(mGraphics[next]));
    UpdateButtons();
    return true;
}

// Finds the first name sorted after the given one, which need not be in the list. This relies on
// mGraphics being in ascending order. With a, c and d left after deleting b the result is 1; with
// only a left it wraps to 0.
size_t cVQMWinSnapshotAlbum::PictureAfter(const std::string& name) const
{
    const auto after = std::upper_bound(mGraphics.begin(), mGraphics.end(), name);
    return after == mGraphics.end() ? 0 : size_t(after - mGraphics.begin());
}

void cVQMWinSnapshotAlbum::TellPlayer(uint32 textInstance)
{
    // The title is the same for each notice; only the body follows the instance given.
    nVQMUI::GenericNotificationDialog(nSnapshotAlbumWindow::AlbumText(kDeleteFailedTitleText),
                                      nSnapshotAlbumWindow::AlbumText(textInstance));
}

// Writes the typed description only if it differs from the loaded one, so paging through pictures
// does not rewrite files. True means the text is stored or unchanged; false means no picture or no
// box, or a failed write, which the player is told about.
bool cVQMWinSnapshotAlbum::SaveDescriptionOfFile()
{
    if (!mpDescriptionText || mCurrentGraphic.empty())
        return false;
    cJXString typed;
    mpDescriptionText->GetText(typed);
    if (mLoadedDescription == typed.ToChar())
        return true;
    // Not written, it stays unsaved: the next chance tries again.
    if (!SaveDescriptionOfFile(mCurrentGraphicPath, typed.ToChar()))
    {
        TellPlayer(kDescriptionNotSavedText);
        return false;
    }
    mLoadedDescription = typed.ToChar();
    return true;
}

void cVQMWinSnapshotAlbum::set_to_no_image_file(bool showPicture)
{
    // With the name empty, later calls to SaveDescriptionOfFile stop early and cannot write the
    // emptied box to a file.
    mCurrentGraphic.clear();
    mCurrentGraphicPath.clear();
    if (mpView)
    {
        if (showPicture)
        {
            // The placeholder is loaded on first need and its key colour set once; later calls
            // reuse the same buffer.
            if (!mpNoPictureImage)
            {
                mpNoPictureImage = nSnapshotAlbumWindow::LoadAlbumImage(kPictureImageGroup, kNoPictureImage);
                cIHBWinCtrlMgr* controls = JX::WCM();
                if (mpNoPictureImage && controls)
                    mpNoPictureImage->SetTransparency(
                        controls->DefaultColor(nSnapshotAlbumWindow::kNoPictureKeyColorID));
            }
            mpView->SetBMP(mpNoPictureImage);
        }
        else
            mpView->ClearBMP();
    }
    if (mpInformationText)
        mpInformationText->SetText(cJXString(""), false);
    if (mpDescriptionText)
        mpDescriptionText->SetText(cJXString(""), false);
    if (mpCounterText)
        mpCounterText->SetCaption(cJXString(""));
}

void cVQMWinSnapshotAlbum::set_image_count_text(size_t index, size_t count)
{
    if (!mpCounterText)
        return;
    // Room enough for the longest text: two numbers of ten digits, three signs and the final zero
    // make 24 characters.
    char text[48] = "";
    if (count != 0)
        std::snprintf(text, sizeof text, "(%u/%u)", uint32(index + 1), uint32(count));
    mpCounterText->SetCaption(cJXString(text));
}

void cVQMWinSnapshotAlbum::set_image_count_text()
{
    const auto found =
        std::find_if(mGraphics.begin(), mGraphics.end(),
                     [this](const std::string& name)
                     { return cJXString(name.c_str()).IsEqual(cJXString(mCurrentGraphic.c_str()), false); });
    // A picture not in the list has no place to show: the counter reads
    // nothing rather than one past the count.
    set_image_count_text(size_t(found - mGraphics.begin()), found == mGraphics.end() ? 0 : mGraphics.size());
}

void cVQMWinSnapshotAlbum::on_shutdown()
{
    // A repeated shutdown notice, or one before on_init finished, is ignored. Clearing the flag
    // lets on_init set up the album again.
    if (!mbInitialized)
        return;
    mbInitialized = false;
    mGraphics.clear();
    mAlbumDirectories.clear();
    // Only the frames are saved here; DoModalWin saves the window itself. It must happen before
    // ReleaseControls, which clears mpWindow.
    if (WL::spWinLocationSaver && mpWindow)
        for (uint32 frame : {kSmallFrameID, kLargeFrameID})
            if (cIHBWin* child = mpWindow->GetChildWindowFromIDRecursive(frame))
                WL::spWinLocationSaver->SaveWindowLocation(child);
    ReleaseControls();
}

// Called from on_shutdown and again from the destructor, so it has to work when the pointers are
// already null.
void cVQMWinSnapshotAlbum::ReleaseControls()
{
    mpAlbumList = nullptr;
    mpInformationText = nullptr;
    mpCounterText = nullptr;
    mpDescriptionText = nullptr;
    mpSmallFrameButton = nullptr;
    mpView = nullptr;
    mpNoPictureImage = nullptr;
    mpFrameImage = nullptr;
    mpLargeFrameImage = nullptr;
    mpWindowGen = nullptr;
    mpWindow = nullptr;
}
