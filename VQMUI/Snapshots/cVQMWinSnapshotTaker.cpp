/*
 * Lets the player frame part of the screen and saves it as a picture in the current city's album.
 * The frame is a child window that follows the cursor. A key press or click hides it and posts a
 * capture message to itself, and DoMessage passes that message round until the screen can be
 * copied without the frame. The copied pixels are then made opaque, written to a file and added to
 * the album with a text record of the city. Sizes, instructions and font are set up in Init, so
 * resizing and painting depend on it having run.
 */
#include "VQMUI/Snapshots/cVQMWinSnapshotTaker.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXVersion.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"
#include "VQMUI/Snapshots/cWinBMPView.h"

#include <cinttypes>
#include <cstdio>

namespace nSnapshotTaker
{
constexpr int32 kNoParentWidth = 640;
constexpr int32 kNoParentHeight = 480;
constexpr uint32 kReturnKey = 13;
constexpr uint32 kEscapeKey = 27;
constexpr uint32 kSpaceKey = 32;
constexpr uint32 kModifierKeys = cHBMessage::kShift | cHBMessage::kControl | cHBMessage::kAlt;
constexpr int32 kTextInset = 4;
constexpr uint32 kTextBackground = 0x8000000;
constexpr auto kOutlineLock = cIHBBuffer::eLockFlags(0x8004);
constexpr auto kOpaqueLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter);
// One sixteenth: a cell spans 16 world units, so a world position of 100 gives 6.25 and is cut to
// cell 6.
constexpr float kCellsPerWorldUnit = 0.0625f;
constexpr uint32 kPlaySoundEvent = 1;
constexpr uint32 kShutterSound = 0xAA8B82A9;

// The fixed sizes in order, each offered only when the parent is wider
// than it and every smaller one was offered.
constexpr cVQMWinSnapshotTaker::tSize kGrowingSizes[] = {
    {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {1800, 1350}, {2048, 1536}};

// The view line: zoom, rotation and the cell under the view's centre.
std::string ViewLine()
{
    // An empty result still becomes a blank last line in the city record, so the number of lines
    // there stays the same.
    if (!WL::spViewUtilities)
        return {};
    int zoom = 0;
    int rotation = 0;
    WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    uint32 cellX = 0;
    uint32 cellZ = 0;
    if (WL::spView3D && WL::spView3DWin)
    {
        // Starts at zero because the result of PickTerrain is not checked: coordinates it leaves
        // unwritten read as cell 0.
        float point[3] = {};
        WL::spView3D->PickTerrain(WL::spView3DWin->GetW() / 2, WL::spView3DWin->GetH() / 2, point, false);
        // Goes through int32 first because converting a negative float straight to unsigned is
        // undefined. A position of -20 gives -1.25, is cut to -1 and prints as 4294967295.
        cellX = uint32(int32(point[0] * kCellsPerWorldUnit));
        cellZ = uint32(int32(point[2] * kCellsPerWorldUnit));
    }
    // Four unsigned values of up to ten digits, three commas and the terminator need 44 bytes at
    // most.
    char text[64];
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", uint32(zoom), uint32(rotation), cellX, cellZ);
    return text;
}

std::string Decimal(int64 value)
{
    // The longest int64 takes 20 characters with its sign, so nothing is cut off.
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}
} // namespace nSnapshotTaker

cVQMWinSnapshotTaker::cVQMWinSnapshotTaker()
{
    // HBPaint uses the fill colour for the outline and the instructions, not for a background.
    SetFillColor(255, 255, 255);
}

cVQMWinSnapshotTaker::~cVQMWinSnapshotTaker()
{
    // Covers a frame destroyed without Shutdown. After a Shutdown the font pointer is already null
    // and this does nothing.
    ReleaseFont();
}

// Builds the list from smallest to largest and ends it with the parent's own size, so it is never
// empty. Only widths are compared. A parent of 1024x768 gets the three small sizes, 640x480 and
// 800x600, then stops at 1024 because the width is not greater, and its own size is added once.
std::vector<cVQMWinSnapshotTaker::tSize> cVQMWinSnapshotTaker::SizesForParent(int32 width, int32 height)
{
    std::vector<tSize> sizes{{160, 120}, {320, 240}, {480, 360}};
    for (const tSize& size : nSnapshotTaker::kGrowingSizes)
    {
        if (width <= size.first)
            break;
        sizes.push_back(size);
    }
    sizes.emplace_back(width, height);
    return sizes;
}

// A frame as large as the parent that lies within kSnapDistance of its corner on both axes is
// taken as exactly the parent's area. Smaller frames are returned unchanged, however close to the
// corner they are.
cJXRect cVQMWinSnapshotTaker::CaptureArea(const cJXRect& area, int32 parentWidth, int32 parentHeight)
{
    const bool fullSize = area.Width() == parentWidth && area.Height() == parentHeight;
    if (fullSize && std::abs(area.left) <= kSnapDistance && std::abs(area.top) <= kSnapDistance)
        return {0, 0, parentWidth, parentHeight};
    return area;
}

// Sets the alpha bits of each pixel and leaves the colour bits alone: in the 8888 format
// 0x00336699 becomes 0xFF336699. Pixels in formats other than the three handled here stay as they
// are, and so does the whole picture when the lock fails.
void cVQMWinSnapshotTaker::MakeOpaque(cIHBBuffer* buffer)
{
    if (!buffer || !buffer->Lock(nSnapshotTaker::kOpaqueLock))
        return;
    const cHBBufferColorType::eColorType type = buffer->GetColorType().type;
    uint8* bits = buffer->GetColorSurfaceBits();
    const uint32 stride = buffer->GetColorSurfaceStride();
    // Null bits skip the loop rather than return, so the lock taken above is still released.
    for (uint32 y = 0; bits && y < buffer->Height(); ++y)
    {
        // The stride is in bytes, so the row is found on the byte pointer before it is cast to the
        // pixel's width.
        uint8* row = bits + size_t(y) * stride;
        for (uint32 x = 0; x < buffer->Width(); ++x)
        {
            if (type == cHBBufferColorType::kColorType1555)
                reinterpret_cast<uint16*>(row)[x] |= 0x8000;
            else if (type == cHBBufferColorType::kColorType4444)
                reinterpret_cast<uint16*>(row)[x] |= 0xF000;
            else if (type == cHBBufferColorType::kColorType8888)
                reinterpret_cast<uint32*>(row)[x] |= 0xFF000000;
        }
    }
    buffer->Unlock(nSnapshotTaker::kOpaqueLock);
}

bool cVQMWinSnapshotTaker::Init()
{
    if (mbInitialized)
        return true;
    SetID(kWindowID);
    SetFlag(PBuff, false);
    // The control manager's font is borrowed, hence the AddRef. The font system is asked only when
    // that gave nothing, and mbFontFromSystem records the source so that ReleaseFont can return
    // the font the same way.
    if (cIHBWinCtrlMgr* controls = JX::WCM(); controls && !mpFont)
    {
        mpFont = controls->SystemFont(kFontID);
        if (mpFont)
            mpFont->AddRef();
    }
    if (cIHBFontSys* fonts = JX::FO(); fonts && !mpFont)
    {
        mpFont = fonts->FontAcquire(cJXString("Arial MT"), 0, kFontSize, 0, true);
        mbFontFromSystem = mpFont != nullptr;
    }
    cIHBWin* parent = GetParentWin();
    // Shutdown keeps the sizes and the instructions, so a later Init reuses them. Without the
    // length check below, the text would be appended a second time.
    if (mSizes.empty())
        mSizes = parent ? SizesForParent(parent->GetW(), parent->GetH())
                        : SizesForParent(nSnapshotTaker::kNoParentWidth, nSnapshotTaker::kNoParentHeight);
    if (mInstructions.Strlen() == 0)
        for (uint32 instance : kInstructionTexts)
        {
            cJXString line;
            VQMLoadString(line, kTextGroup, instance, nullptr);
            mInstructions.Append(line);
            mInstructions.Append("\n", 1);
        }
    const tSize& largest = mSizes.back();
    // Half the largest size is the starting centre, which puts the frame at 0,0 when there is no
    // manager or parent to give a cursor position.
    int32 x = largest.first / 2;
    int32 y = largest.second / 2;
    if (cIHBWinMgr* manager = GetWindowManager(); manager && parent)
        manager->GetCursorRelativePosition(parent, x, y);
    // Right and bottom are computed from left and top plus the full size, so an odd width loses no
    // pixel to the halving.
    SetArea(x - largest.first / 2, y - largest.second / 2, x - largest.first / 2 + largest.first,
            y - largest.second / 2 + largest.second);
    AdjustPosition();
    if (cIHBCursorManager* cursors = GetCursorManager())
        SetCursor(cursors->GetCursor(kFrameCursor), true);
    // Set before the base class runs, so a nested call to Init returns at once.
    mbInitialized = true;
    cHBWin::Init();
    HBSetCapture();
    SetFocus();
    // Needs mSizes filled. It starts at the last entry, the parent's full size, so the first press
    // of space wraps round to the smallest.
    GoToSizeIndex(uint32(mSizes.size() - 1));
    return true;
}

// Hands the font back by the route it came from. Clearing both fields makes a repeated call
// harmless and lets Init fetch a font again.
void cVQMWinSnapshotTaker::ReleaseFont()
{
    if (!mpFont)
        return;
    if (cIHBFontSys* fonts = JX::FO(); fonts && mbFontFromSystem)
        fonts->FontRelease(mpFont);
    else
        mpFont->Release();
    mpFont = nullptr;
    mbFontFromSystem = false;
}

bool cVQMWinSnapshotTaker::Shutdown()
{
    if (!mbInitialized)
        return true;
    ReleaseFont();
    mbInitialized = false;
    return cHBWin::Shutdown();
}

// Resizes around the present centre. Going from 0,0,1024,768 to 640x480 keeps the centre at
// 512,384 and gives 192,144,832,624. An index past the end is clamped to the last size; before
// Init has filled the list, nothing changes and the result is false.
bool cVQMWinSnapshotTaker::GoToSizeIndex(uint32 index)
{
    if (mSizes.empty())
        return false;
    mSizeIndex = std::min<uint32>(index, uint32(mSizes.size() - 1));
    const cJXRect area = GetArea();
    const int32 centreX = area.left + area.Width() / 2;
    const int32 centreY = area.top + area.Height() / 2;
    const auto [width, height] = mSizes[mSizeIndex];
    SetArea(centreX - width / 2, centreY - height / 2, centreX - width / 2 + width,
            centreY - height / 2 + height);
    AdjustPosition();
    return true;
}

// Shifts the frame back inside the parent without resizing it. In a parent 1024 wide, a frame from
// 900 to 1540 moves by -516 to 384..1024. Each axis is corrected once, with the left and top edges
// tested first.
void cVQMWinSnapshotTaker::AdjustPosition()
{
    cIHBWin* parent = GetParentWin();
    if (!parent)
        return;
    const cJXRect area = GetArea();
    int32 dx = 0;
    int32 dy = 0;
    if (area.left < 0)
        dx = -area.left;
    else if (area.right > parent->GetW())
        dx = parent->GetW() - area.right;
    if (area.top < 0)
        dy = -area.top;
    else if (area.bottom > parent->GetH())
        dy = parent->GetH() - area.bottom;
    if (dx != 0 || dy != 0)
        HBWinOffset(dx, dy);
}

void cVQMWinSnapshotTaker::RemoveSelf()
{
    // Done before the parent check, so the mouse is let go even when the frame has no parent.
    if (HBAmCapturing())
        HBReleaseCapture();
    cIHBWin* parent = GetParentWin();
    if (!parent || !GetWindowManager())
        return;
    // Removing the child may drop the last reference to this window, and SetFocusTo is still
    // called on it afterwards.
    cJXAutoRefCount<cIHBWin> keep(this);
    parent->ChildRemove(this);
    SetFocusTo(parent);
}

void cVQMWinSnapshotTaker::StartCapture(uint32 modifiers)
{
    // The frame stays hidden until its capture is finished, so further clicks or Return presses in
    // between are ignored here.
    if (!IsVisible())
        return;
    HideWindow();
    // The first value is 1 when no modifier is held, meaning open the album and close the frame.
    // With Shift, Control or Alt it is 0, and the frame comes back for another picture. The second
    // value counts the hidden passes from 0.
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->PostMessageToTarget(this, kCaptureMessage,
                                     (modifiers & nSnapshotTaker::kModifierKeys) == 0 ? 1 : 0, 0, 0);
    if (cIHBSndSys* sounds = WL::spSS)
        sounds->PostEvent(nSnapshotTaker::kPlaySoundEvent, nSnapshotTaker::kShutterSound, 0, 0, 0);
}

void cVQMWinSnapshotTaker::CentreOn(int32 x, int32 y)
{
    // A frame 640 wide centred on x 522 gets its left edge at 202; AdjustPosition then pulls it in
    // if it crosses the parent's border.
    HBWinMoveTo(x - GetW() / 2, y - GetH() / 2);
    AdjustPosition();
}

bool cVQMWinSnapshotTaker::HBOnCharacter(char)
{
    // Characters are swallowed without effect, since the keys that matter are handled in
    // HBOnKeyDown.
    return true;
}

bool cVQMWinSnapshotTaker::HBOnKeyDown(uint32 key, uint32 flags)
{
    if (key == nSnapshotTaker::kReturnKey)
        StartCapture(flags);
    else if (key == nSnapshotTaker::kEscapeKey)
        RemoveSelf();
    else if (key == nSnapshotTaker::kSpaceKey && !mSizes.empty())
        GoToSizeIndex(mSizeIndex + 1 < mSizes.size() ? mSizeIndex + 1 : 0);
    return true;
}

bool cVQMWinSnapshotTaker::HBOnMouseDownL(int32, int32, uint32 modifiers)
{
    StartCapture(modifiers);
    return true;
}

bool cVQMWinSnapshotTaker::HBOnMouseDownR(int32, int32, uint32)
{
    RemoveSelf();
    return true;
}

bool cVQMWinSnapshotTaker::HBOnMouseMove(int32 x, int32 y, uint32)
{
    // Window coordinates to the parent's.
    CentreOn(GetL() + x, GetT() + y);
    return true;
}

bool cVQMWinSnapshotTaker::DoMessage(cHBMessage& message)
{
    if (message.mType != kCaptureMessage)
        return cHBWin::DoMessage(message);
    // The message is posted again with its count raised by one until it equals kHiddenPasses. The
    // album choice in mData1 travels along unchanged.
    if (message.mData2 != kHiddenPasses)
    {
        // Hidden for a few passes, so the screen is drawn without the frame.
        if (cIHBWinMgr* manager = GetWindowManager())
            manager->PostMessageToTarget(this, kCaptureMessage, message.mData1, message.mData2 + 1, 0);
        return true;
    }
    // RemoveSelf detaches the frame from its parent while this method is still running, so a
    // reference is held until it returns.
    cJXAutoRefCount<cIHBWin> keep(this);
    const bool openAlbum = message.mData1 != 0;
    TakeSnapshot(openAlbum);
    if (openAlbum)
        RemoveSelf();
    else
        ShowWindow();
    return true;
}

// Returns true even when no picture could be taken, and DoMessage ignores the result. The frame
// must already be hidden and drawn over, or it would appear in the picture.
bool cVQMWinSnapshotTaker::TakeSnapshot(bool openAlbum)
{
    cJXAutoRefCount<cIHBGSnapshotExtension> extension;
    if (WL::spGDriver)
        WL::spGDriver->QueryInterface(cIHBGSnapshotExtension::kIID, extension.AsPPVoidParam());
    cIHBWin* parent = GetParentWin();
    if (!extension || !parent)
        return true;
    const cJXRect area = CaptureArea(GetArea(), parent->GetW(), parent->GetH());
    // The colour buffer is the screen's: the parent's area places the frame on it.
    const cJXRect& origin = parent->GetAreaAbsolute();
    cJXAutoRefCount<cIHBBuffer> picture;
    if (cIHBBuffer* copied = extension->CopyColorBuffer(origin.left + area.left, origin.top + area.top,
                                                        area.Width(), area.Height(), nullptr))
    {
        // The smart pointer takes its own reference, then the one that came with the copy is
        // dropped, leaving picture as the holder.
        picture = copied;
        copied->Release();
    }
    if (!picture)
        return true;
    MakeOpaque(picture);
    if (openAlbum)
        HideWindow();
    cIHBWinMgr* manager = GetWindowManager();
    cIHBWin* main = manager ? manager->GetMainWindow() : nullptr;
    cVQMWinSnapshotAlbum* album = ShowSnapshotAlbum(true, openAlbum, main, nullptr);
    // The album is also null when no main window was found, and the picture is stored the same way
    // then.
    if (!album)
    {
        // An album window is open already: the picture is still kept.
        cJXAutoRefCount<cVQMWinSnapshotAlbum> store(new cVQMWinSnapshotAlbum);
        // Drops the reference the new object started with, so that store alone keeps it alive
        // until the end of this block.
        store->Release();
        store->UseApplicationAlbumRoot();
        StoreCapture(store, picture);
        return true;
    }
    // Stored before the modal call, so the new picture is already in place when the album takes
    // over. The Release afterwards gives up the reference ShowSnapshotAlbum handed out.
    StoreCapture(album, picture);
    album->DoModalWin();
    album->Release();
    return true;
}

// The one place where a failed save, from either path in TakeSnapshot, is turned into a message
// for the player.
void cVQMWinSnapshotTaker::StoreCapture(cVQMWinSnapshotAlbum* album, cIHBBuffer* picture)
{
    if (!WriteCapture(album, picture))
        cVQMWinSnapshotAlbum::TellPlayer(cVQMWinSnapshotAlbum::kSnapshotNotSavedText);
}

// Into the city's own album only: when that cannot be opened the picture
// goes nowhere else.
bool cVQMWinSnapshotTaker::WriteCapture(cVQMWinSnapshotAlbum* album, cIHBBuffer* picture)
{
    std::string path;
    // The order matters: the file name is made for the current album, so the city's album has to
    // be selected first.
    if (!album->GoToAlbumForCurrentCity(true) || !album->GetNewTempFileNameForCurrentAlbum(path))
        return false;
    cJXString written(path.c_str());
    if (cWinBMPView::WriteBMPToFile(picture, kPNGFormat, written))
        return AddNewGraphicForCurrentCity(album, written.ToChar(), false);
    // A failed write may leave part of a file behind, which is removed so that it does not stay in
    // the album.
    cJXFile::Remove(written);
    return false;
}

bool cVQMWinSnapshotTaker::HBPaint()
{
    cIHBBuffer* target = GetBufferToDrawTo();
    if (!target)
        return true;
    const cJXRect& area = GetDrawArea();
    const uint32 color = GetFillColorRGB();
    cHBWinSurface surface(*this, area);
    // The lock covers only the outline; the text is drawn after it is released. If locking fails,
    // just the outline is left out.
    if (target->Lock(nSnapshotTaker::kOutlineLock))
    {
        surface.Outline(surface.Area(), color);
        target->Unlock(nSnapshotTaker::kOutlineLock);
    }
    if (mpFont && mInstructions.Strlen() != 0)
    {
        const cJXRect text{area.left + nSnapshotTaker::kTextInset, area.top + nSnapshotTaker::kTextInset,
                           area.right - nSnapshotTaker::kTextInset, area.bottom - nSnapshotTaker::kTextInset};
        mpFont->DrawTextParagraph(target, text, mInstructions.ToChar(), mInstructions.Strlen(), 0,
                                  ConvertPackedRGBToNative(color), nSnapshotTaker::kTextBackground, nullptr,
                                  nullptr);
    }
    return true;
}

// Keeps to one frame under a parent: an existing one is shown and raised, and sizeNumber is then
// ignored. The number counts from 1, so 1 selects 160x120, too large a value selects the last
// size, and 0 makes no selection.
bool cVQMWinSnapshotTaker::CreateWinSnapshotTaker(cIHBWin* parent, uint32 sizeNumber)
{
    if (!parent)
        return false;
    if (cIHBWin* open = parent->GetChildWindowFromIDRecursive(kWindowID))
    {
        open->ShowWindow();
        open->PullToFront();
        return true;
    }
    cJXAutoRefCount<cVQMWinSnapshotTaker> frame(new cVQMWinSnapshotTaker);
    parent->ChildAdd(frame);
    frame->PullToFront();
    // Comes after the frame is added because GoToSizeIndex does nothing while the size list is
    // empty.
    if (sizeNumber != 0)
        frame->GoToSizeIndex(sizeNumber - 1);
    cHBMessage modal{cHBMessage::ModalBegin, 0, 0, 0};
    parent->DoMessage(modal);
    return true;
}

// Returns null without a parent, when create is false, or when an album window already exists
// under the parent. Otherwise the caller owns a reference to the album and must release it.
cVQMWinSnapshotAlbum* cVQMWinSnapshotTaker::ShowSnapshotAlbum(bool create, bool visible, cIHBWin* parent,
                                                              const std::string* picture)
{
    if (!parent || !create || parent->GetChildWindowFromIDRecursive(kAlbumWindowID))
        return nullptr;
    auto* album = new cVQMWinSnapshotAlbum;
    cIHBWin* window = nullptr;
    album->CreateSnapshotAlbumWindow(&window);
    // Tries once more if the first call gave no window. If that fails too, the album is still
    // returned, just without a window.
    if (!window)
        album->CreateSnapshotAlbumWindow(&window);
    if (window)
    {
        parent->ChildAdd(window);
        visible ? window->ShowWindow() : window->HideWindow();
        window->PullToFront();
        // Given up only after ChildAdd, once the parent has the window as its child.
        window->Release();
    }
    if (picture)
        album->SetCurrentFile(*picture, true);
    else
        album->GoToAlbumForCurrentCity(false);
    return album;
}

bool cVQMWinSnapshotTaker::AddNewGraphicForCurrentCity(cVQMWinSnapshotAlbum* album,
                                                       const std::string& picture, bool deleteSource)
{
    if (!album)
        return false;
    std::string information;
    // Without a city the information stays empty, and the picture is added all the same.
    GetGraphicInfoForCurrentCity(information);
    std::string name;
    uint32 serial = 0;
    cVQMWinSnapshotAlbum::GetCurrentAlbumNameAndSerial(name, serial);
    return album->AddNewGraphic(picture, information, {}, name, serial, deleteSource);
}

// Writes ten lines in a fixed order, each ended by a newline. A simulator that is absent leaves
// its line blank instead of dropping it: with no budget simulator line eight is empty and the
// cheat count is still line nine.
bool cVQMWinSnapshotTaker::GetGraphicInfoForCurrentCity(std::string& out)
{
    out.clear();
    if (!WL::spCity)
        return false;
    cJXString user;
    cJXVersion().GetUserNameA(user, nullptr);
    cJXString city;
    cJXString mayor;
    WL::spCity->GetCityName(city);
    WL::spCity->GetMayorName(mayor);
    // With no simulator the day is 0, and the date line below is built from that 0 as well.
    const uint32 day = WL::spSimulator ? cJXDate(*WL::spSimulator->GetSimDate()).DayNumber() : 0;
    uint32 cheats = 0;
    // No list is passed because only the returned number is kept.
    if (WL::spCCM)
        cheats = WL::spCCM->GetListOfAllCheatStrings(nullptr, cheats);
    const std::string lines[] = {
        cVQMWinSnapshotAlbum::kSanityCheckString,
        user.ToChar(),
        city.ToChar(),
        mayor.ToChar(),
        nSnapshotTaker::Decimal(day),
        cVQMWinSnapshotAlbum::MakeAlbumDateString(day, 0),
        WL::spResidentialSim ? nSnapshotTaker::Decimal(WL::spResidentialSim->GetPopulation()) : std::string(),
        WL::spBudgetSim ? nSnapshotTaker::Decimal(WL::spBudgetSim->GetTotalFunds()) : std::string(),
        WL::spCCM ? nSnapshotTaker::Decimal(cheats) : std::string(),
        nSnapshotTaker::ViewLine(),
    };
    for (const std::string& line : lines)
        out += line + "\n";
    return true;
}
