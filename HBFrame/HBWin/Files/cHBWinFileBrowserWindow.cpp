/*
 * Builds and runs a file dialog out of child windows: two grids, buttons, a file type combo, a
 * name edit and captions. Init loads images and colours, creates the children and fills them, in
 * that order, because the controls pick up fonts, images and column layout as they are made. Most
 * appearance setters merely store a value and mark an update, and HBPaint later lays out the
 * children and refreshes the path in one pass. DoMessage sorts what the children send into button
 * commands, name changes and grid notices, which change folder, filter set or selection. A child
 * can be disabled or fail to be created, so code that uses the control pointers tests them for
 * null first.
 */
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Files/FileBrowserImages.h"
#include "HBFrame/HBWin/Files/FileBrowserPaths.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

using namespace FileBrowserPaths;

namespace
{
constexpr int kBrowserFontID = 0x68963C4C;
constexpr int kBrowserIconStripID = int(0xA8963EEA);
constexpr int kBrowserParentImageID = 0x683DB4E5;
constexpr int kBrowserCreateImageID = 0x683DB4E6;
constexpr int kBrowserDropArrowID = 0x68963ED8;
constexpr int kBrowserEllipsisTextID = 0x5377BE31;
constexpr uint32 kBrowserGridFlags = 0x19BFF;
constexpr uint32 kBrowserButtonCommand = 0x287259F6;
constexpr uint32 kBrowserComboChanged = 0xE8711255;
constexpr uint32 kBrowserKeyReturn = 13;
constexpr uint32 kBrowserKeyEscape = 27;
constexpr int kBrowserButtonFaces = 2;
constexpr int kBrowserButtonFrame = 0x20;
constexpr int kBrowserTextCentred = 4;
constexpr uint8 kBrowserCentredVertically = 6;

struct tControlPlace
{
    uint32 id;
    cJXRect area;
};
// The default places are left, top, right, bottom in the browser's own coordinates. The drive
// list's bottom edge is replaced in AddDriveField, where it follows the row height.
const cJXRect rectDriveListDefault{64, 4, 310, 26};
const cJXRect rectDriveListButtonDefault{312, 7, 326, 25};
const cJXRect rectParentDirectoryButtonDefault{335, 4, 356, 26};
const cJXRect rectCreateDirectoryButtonDefault{360, 4, 381, 26};
const cJXRect rectFileListDefault{4, 32, 390, 170};
const cJXRect rectFileNameTextEditDefault{86, 180, 302, 200};
const cJXRect rectFileTypeDefault{86, 210, 302, 230};
const cJXRect rectOKDefault{316, 178, 390, 200};
const cJXRect rectCancelDefault{316, 208, 390, 230};
const cJXRect rectDirectoryTextDefault{8, 4, 64, 24};
const cJXRect rectFileNameTextDefault{8, 180, 86, 200};
const cJXRect rectFileTypeTextDefault{8, 210, 86, 230};

const char* const _SZ_DEFAULT_DIRECTORY_TEXT = "Look in:";
const char* const _SZ_DEFAULT_FILE_NAME_TEXT = "File name:";
const char* const _SZ_DEFAULT_FILE_TYPE_TEXT = "Files of type:";
const char* const _SZ_DEFAULT_OK_TEXT = "OK";
const char* const _SZ_DEFAULT_CANCEL_TEXT = "Cancel";
const char* const _SZ_DEFAULT_ELLIPSIS_TEXT = "...";

// Gives a plain pointer the same counted type that the image makers' results are assigned to, so a
// caller can try the system bitmap first and put a drawn one in the same variable. A null pointer
// stays null and triggers that fallback.
cJXAutoRefCount<cIHBBuffer> BrowserReferenced(cIHBBuffer* image)
{
    return cJXAutoRefCount<cIHBBuffer>(image);
}
} // namespace

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinFileBrowser::Init()
{
    // A second call succeeds without doing anything, so controls and settings made since the first
    // one are kept.
    if (cHBWin::GetFlag(Initialized))
        return true;
    cHBWin::Init();
    SetW(kDefaultWidth);
    SetH(kDefaultHeight);
    for (uint32 type = 0; type < kIconCount; ++type)
        LoadDefaultIcon(type);
    // The known initial directory is only a default: a current directory set before Init wins over
    // it.
    InitDriveList();
    InitKnownInitialDirectory();
    if (mCurrentDirectory.Strlen() == 0)
        mCurrentDirectory = mKnownInitialDirectory;
    // Stored as 0xAARRGGBB, not in the native form that the public colour methods exchange. This
    // value is opaque with red 0x7C, green 0x90 and blue 0xFF.
    mnBackgroundColor = 0xFF7C90FF;
    SetFileListLayout(kColumnIcon, kColumnEmpty, kColumnName);
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (controls && !mpDefaultFont)
        mpDefaultFont = controls->SystemFont(kBrowserFontID);
    // The row height can only grow here, to make room for the font. A negative character height is
    // raised to 0 before the cast, which would otherwise turn it into a huge unsigned height.
    if (mpDefaultFont)
        mnRowHeight = std::max(mnRowHeight, uint32(std::max(0, mpDefaultFont->CharHeight(nullptr, 0))));
    SetGutters(5, 5, 5);
    SetIconColumnWidth(20);
    SetTypeColumnWidth(20);
    SetRowHeight(mnRowHeight);
    SetLineGrid(false, 0);
    SetColumnGrid(false, 0);
    mIconFieldFormat.mnVertAlign = kBrowserCentredVertically;
    mDriveFieldFormat.mnVertAlign = kBrowserCentredVertically;
    SetHighlightColor(MakeFillColor(255, 255, 255), MakeFillColor(8, 36, 107));
    SetOutlineUse(true);
    ApplyBufferFlags();
    LoadButtonImages();
    // The filter set is applied before the path is read, and the layout is done before it too,
    // because names are cut to the width the grids have when they are filled.
    if (AddControls())
    {
        SetCurrentFilterSet(mnCurrentFilterSet);
        LayoutControls();
        UpdatePath();
    }
    // The setters used above asked for an update that has just been carried out. Clearing the mark
    // keeps the first paint from doing the same work again.
    mbUpdatePending = false;
    return true;
}

// Lets go of everything Init and later use have gathered before the base class shuts down. The
// dropped list is closed while the other children still exist, and the children go before the
// fonts and images they were given.
bool cHBWinFileBrowser::Shutdown()
{
    ClearFileList();
    ClearDirectoryList();
    ClearFilterList();
    PullDriveListUp();
    // Walks the control ids as one unbroken range, so a new control id has to lie between these
    // two to be released here.
    for (uint32 id = kDriveList; id <= kFileTypeText; ++id)
        ForgetControl(id);
    mpDefaultFont = nullptr;
    for (auto& icon : mpIcons)
        icon = nullptr;
    for (auto& image : mpButtonImages)
        image = nullptr;
    mpBackgroundImage = nullptr;
    // The formats hold plain font pointers that SetFieldFont counts by hand. Passing null gives
    // the held reference back.
    for (cIHBWinGrid::CellFormat* format : {&mNameFieldFormat, &mTypeFieldFormat, &mDriveFieldFormat})
        SetFieldFont(*format, nullptr);
    return cHBWin::Shutdown();
}

// Cuts one icon out of a system strip in which the icons stand side by side in the order of their
// type numbers, or draws the icon when there is no strip. Returns false if neither way yields a
// buffer, and the slot then keeps what it had.
bool cHBWinFileBrowser::LoadDefaultIcon(uint32 type)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBBuffer* strip = controls ? controls->SystemBMP(kBrowserIconStripID) : nullptr;
    cJXAutoRefCount<cIHBBuffer> icon;
    if (strip)
    {
        using namespace FileBrowserImages;
        icon = MakeTransparentBuffer(kIconWidth, kIconHeight);
        // Type 0 starts at the left edge of the strip and type 2 at twice the icon width.
        const int32 left = int32(type) * kIconWidth;
        if (icon)
            icon->Blt(strip, {left, 0, left + kIconWidth, kIconHeight}, {0, 0, kIconWidth, kIconHeight},
                      nullptr);
    }
    else
        icon = FileBrowserImages::MakeIcon(type);
    if (!icon)
        return false;
    return SetIconBuffer(type, icon);
}

// Supplies default faces for the two directory buttons. OK and Cancel get none here and show their
// captions. It runs before AddControls, so SetButtonBuffer usually just stores the image and
// AddDirectoryButtons applies it to the new button.
void cHBWinFileBrowser::LoadButtonImages()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    const std::pair<uint32, int> images[] = {{kButtonParentDirectory, kBrowserParentImageID},
                                             {kButtonCreateDirectory, kBrowserCreateImageID}};
    for (const auto& [type, id] : images)
    {
        cJXAutoRefCount<cIHBBuffer> image = BrowserReferenced(controls ? controls->SystemBMP(id) : nullptr);
        if (!image)
            image = FileBrowserImages::MakeButtonFaces(type);
        SetButtonBuffer(type, image);
    }
}

// ---------------------------------------------------------------------------
// Child controls

template <class I, class tControl, auto... tArgs>
bool cHBWinFileBrowser::MakeControl(cJXAutoRefCount<I>& control, uint32 id, const cJXRect& area)
{
    // Creates a control if it is missing, places it and makes it a child. False means it is
    // disabled or could not be made, and callers then skip their set-up because the pointer may be
    // null. A control that already exists is reused but still gets its id and area again.
    if (!IsControlEnabled(id))
        return false;
    if (!control)
    {
        // The class registry is asked first, so a registered class can stand in for the built-in
        // one.
        if (cIHBCOM* registry = ZADID())
            registry->GetClassObject(tControl::kCLSID, I::kIID, control.AsPPVoidParam());
        if (!control)
        {
            // The template's extra arguments reach the constructor on this path alone. The local
            // reference ends with the block, and the control lives on through the one
            // QueryInterface handed out.
            cJXAutoRefCount<tControl> made(new tControl(tArgs...));
            made->QueryInterface(I::kIID, control.AsPPVoidParam());
        }
    }
    if (!control)
        return false;
    cIHBWin* window = control->AsIHBWin();
    // The id is what ForgetControl searches for and what button commands are matched against, so
    // it is set before the window joins the browser.
    window->SetID(id);
    window->SetArea(area);
    ChildAdd(window);
    return true;
}

// Undoes MakeControl for one id. The window leaves the child list while the member still refers to
// it, and the member is cleared afterwards. An unknown id, or a control that was never made, does
// no harm.
void cHBWinFileBrowser::ForgetControl(uint32 id)
{
    if (cIHBWin* window = GetChildWindowFromID(id))
        ChildRemove(window);
    switch (id)
    {
    case kDriveList:
        mpDriveList = nullptr;
        break;
    case kDriveDropList:
        mpDriveDropList = nullptr;
        break;
    case kDriveListButton:
        mpDriveListButton = nullptr;
        break;
    case kParentDirectoryButton:
        mpParentDirectoryButton = nullptr;
        break;
    case kCreateDirectoryButton:
        mpCreateDirectoryButton = nullptr;
        break;
    case kFileList:
        mpFileList = nullptr;
        break;
    case kFileNameTextEdit:
        mpFileNameTextEdit = nullptr;
        break;
    case kFileType:
        mpFileType = nullptr;
        break;
    case kOKButton:
        mpOKButton = nullptr;
        break;
    case kCancelButton:
        mpCancelButton = nullptr;
        break;
    case kDirectoryText:
        mpDirectoryText = nullptr;
        break;
    case kFileNameText:
        mpFileNameText = nullptr;
        break;
    case kFileTypeText:
        mpFileTypeText = nullptr;
        break;
    default:
        break;
    }
}

bool cHBWinFileBrowser::EnableChildControl(uint32 id, bool enable)
{
    // The subtraction is unsigned, so an id below kDriveList wraps to a very large index and the
    // single comparison rejects it along with ids that are too high. Unknown ids and unchanged
    // states both report success.
    const uint32 index = id - kDriveList;
    if (index >= kControlCount || mbControlEnabled[index] == enable)
        return true;
    // Enabling just records the wish, and the control appears when AddControls next runs.
    // Disabling removes the window at once, except for the file list and the dropped list, which
    // are left in place.
    mbControlEnabled[index] = enable;
    if (!enable && id != kFileList && id != kDriveDropList)
        ForgetControl(id);
    return true;
}

// Reports success even when some controls were disabled or could not be made. The order here is
// the order in which the windows join the browser.
bool cHBWinFileBrowser::AddControls()
{
    AddDriveField();
    AddDriveListButton();
    AddFileList();
    AddDirectoryButtons();
    AddFileNameTextEdit();
    AddFileType();
    AddDialogButtons();
    AddTexts();
    return true;
}

// The look shared by the drive field, the file list and the dropped list. Callers set their own
// flags and cell formats afterwards, and the outline colour is the one thing they choose here.
void cHBWinFileBrowser::SetupListGrid(cIHBWinGrid* grid, uint32 outline)
{
    if (mpDefaultFont)
        grid->SetDefaultFont(mpDefaultFont);
    grid->SetBackgroundColor(MakeFillColor(255, 255, 255));
    grid->SetGutters(1, 1, 1, 1);
    grid->SetOutlineUse(mbOutlineUse, outline);
    grid->SetDefaultFontColor(MakeFillColor(0, 0, 0), 0);
    grid->SetDefaultFontColor(MakeFillColor(255, 255, 255), 1);
}

void cHBWinFileBrowser::AddDriveField()
{
    cJXRect area = rectDriveListDefault;
    // The field is one row high plus two pixels: with a row height of 20 it runs from 4 to 4 + 20
    // + 2 = 26.
    area.bottom = area.top + int32(mnRowHeight) + 2;
    if (!MakeControl<cIHBWinGrid, cHBWinGrid, kBrowserGridFlags>(mpDriveList, kDriveList, area))
        return;
    // Two columns: ShowFolderField puts the folder's icon in column 0 and its name in column 1.
    mpDriveList->ActLikeAListbox(2, 0, true);
    mpDriveList->SetGridColors(cIHBWinGrid::kUnsetColor, cIHBWinGrid::kUnsetColor);
    SetupListGrid(mpDriveList, MakeFillColor(0, 0, 0));
    mpDriveList->ClearFlag(cIHBWinGrid::kOneLineRows | cIHBWinGrid::kHorizontalScrollBar |
                           cIHBWinGrid::kVerticalScrollBar);
    mpDriveList->SetFlag(cIHBWinGrid::kTextOverflows);
    mpDriveList->SetCellFormat(-1, -1, mDriveFieldFormat);
    // The field's format replaces the grid's default font too: without a
    // drive font the folder name is drawn in the font it was fitted with.
    if (!mDriveFieldFormat.mpFont && mpDefaultFont)
        mpDriveList->SetDefaultFont(mpDefaultFont);
}

void cHBWinFileBrowser::AddDriveListButton()
{
    if (!MakeControl<cIHBWinBtn, cHBWinBtn>(mpDriveListButton, kDriveListButton, rectDriveListButtonDefault))
        return;
    mpDriveListButton->SetBtnFlag(kBrowserButtonFrame, false);
    cIHBWinCtrlMgr* controls = JX::WCM();
    // The system arrow is preferred and a drawn one replaces it if missing. If both fail, the
    // button stays usable with its own default face.
    cJXAutoRefCount<cIHBBuffer> image =
        BrowserReferenced(controls ? controls->SystemBMP(kBrowserDropArrowID) : nullptr);
    if (!image)
        image = FileBrowserImages::MakeComboDownArrow();
    if (image)
        mpDriveListButton->SetStyle(kBrowserButtonFaces, image, &image->GetBufferArea());
}

void cHBWinFileBrowser::AddFileList()
{
    if (!MakeControl<cIHBWinGrid, cHBWinGrid, kBrowserGridFlags>(mpFileList, kFileList, rectFileListDefault))
        return;
    // The column count comes from SetFileListLayout, so the layout has to be chosen before this
    // runs, as Init does.
    mpFileList->ActLikeAListbox(int32(mnColumnCount), 1, false);
    mpFileList->SetGridColors(mnColumnGridColor, mnLineGridColor);
    SetupListGrid(mpFileList, MakeFillColor(0, 0, 0));
    mpFileList->ClearFlag(cIHBWinGrid::kHorizontalScrollBar);
    mpFileList->SetFlag(cIHBWinGrid::kTextOverflows);
}

void cHBWinFileBrowser::AddDirectoryButtons()
{
    const std::tuple<cJXAutoRefCount<cIHBWinBtn>*, uint32, cJXRect, uint32> buttons[] = {
        {&mpParentDirectoryButton, kParentDirectoryButton, rectParentDirectoryButtonDefault,
         kButtonParentDirectory},
        {&mpCreateDirectoryButton, kCreateDirectoryButton, rectCreateDirectoryButtonDefault,
         kButtonCreateDirectory}};
    for (const auto& [button, id, area, image] : buttons)
    {
        if (!MakeControl<cIHBWinBtn, cHBWinBtn>(*button, id, area))
            continue;
        (*button)->SetBtnFlag(kBrowserButtonFrame, false);
        // With no image the button keeps its default face. The same buffer is given both as the
        // button's picture and as its style.
        if (mpButtonImages[image])
        {
            (*button)->SetBuffer(mpButtonImages[image]);
            (*button)->SetStyle(kBrowserButtonFaces, mpButtonImages[image], nullptr);
        }
    }
}

void cHBWinFileBrowser::AddFileNameTextEdit()
{
    if (!MakeControl<cIHBWinTextEdit, cHBWinTextEdit, cIHBWinTextEdit::kCreationFlags>(
            mpFileNameTextEdit, kFileNameTextEdit, rectFileNameTextEditDefault))
        return;
    // The change notice matters beyond this control: DoMessage turns it into a selection notice,
    // so whoever listens to the browser hears about typed names as well as clicked ones.
    mpFileNameTextEdit->SetFlag(cIHBWinTextEdit::kFlagSingleLine | cIHBWinTextEdit::kFlagNotifyOnChange);
    if (mpDefaultFont)
        mpFileNameTextEdit->SetFont(mpDefaultFont);
    const uint32 black = MakeFillColor(0, 0, 0), white = MakeFillColor(255, 255, 255);
    mpFileNameTextEdit->SetFontColor(cIHBWinTextEdit::kColorFontNormal, black);
    mpFileNameTextEdit->SetFontColor(cIHBWinTextEdit::kColorFontNormalBackground, white);
    mpFileNameTextEdit->SetFontColor(cIHBWinTextEdit::kColorFontHilited, white);
    mpFileNameTextEdit->SetFontColor(cIHBWinTextEdit::kColorFontHilitedBackground, black);
}

void cHBWinFileBrowser::AddFileType()
{
    if (!MakeControl<cIHBWinCombo, cHBWinCombo, true>(mpFileType, kFileType, rectFileTypeDefault))
        return;
    mpFileType->SetEditable(false);
    if (mpDefaultFont)
        mpFileType->SetFont(mpDefaultFont);
    const uint32 black = MakeFillColor(0, 0, 0), white = MakeFillColor(255, 255, 255);
    mpFileType->AsIHBWin()->SetFillColor(white);
    mpFileType->SetFontColor(cIHBWinCombo::tFontColorIdx(0), black);
    mpFileType->SetFontColor(cIHBWinCombo::tFontColorIdx(2), white);
    mpFileType->SetHighlightColor(black);
    // Without filter sets the combo stays empty and nothing is selected.
    if (mFilterSetDescriptions.empty())
        return;
    // Each description is inserted at the index of its filter set. HandleCommand relies on this
    // when it takes the combo's selection directly as a filter set number.
    for (size_t set = 0; set < mFilterSetDescriptions.size(); ++set)
        mpFileType->InsertString(mFilterSetDescriptions[set], int(set));
    mpFileType->SetSelection(int(mnCurrentFilterSet), false);
}

void cHBWinFileBrowser::AddDialogButtons()
{
    const std::tuple<cJXAutoRefCount<cIHBWinBtn>*, uint32, cJXRect, const char*, uint32> buttons[] = {
        {&mpOKButton, kOKButton, rectOKDefault, _SZ_DEFAULT_OK_TEXT, kButtonOK},
        {&mpCancelButton, kCancelButton, rectCancelDefault, _SZ_DEFAULT_CANCEL_TEXT, kButtonCancel}};
    for (const auto& [button, id, area, caption, image] : buttons)
    {
        if (!MakeControl<cIHBWinBtn, cHBWinBtn>(*button, id, area))
            continue;
        (*button)->AsIHBWin()->SetCaption(cJXString(caption));
        (*button)->SetStyle(kBrowserButtonFaces, nullptr, nullptr);
        (*button)->SetBtnFlag(kBrowserButtonFrame, false);
        if (mpButtonImages[image])
            (*button)->SetBuffer(mpButtonImages[image]);
        // A button starts sized to the default face it takes as it joins the
        // browser; OK and Cancel keep their place at the size given.
        (*button)->AsIHBWin()->SetArea(area);
    }
}

void cHBWinFileBrowser::AddTexts()
{
    const std::tuple<cJXAutoRefCount<cIHBWinText>*, uint32, cJXRect, const char*> texts[] = {
        {&mpDirectoryText, kDirectoryText, rectDirectoryTextDefault, _SZ_DEFAULT_DIRECTORY_TEXT},
        {&mpFileNameText, kFileNameText, rectFileNameTextDefault, _SZ_DEFAULT_FILE_NAME_TEXT},
        {&mpFileTypeText, kFileTypeText, rectFileTypeTextDefault, _SZ_DEFAULT_FILE_TYPE_TEXT}};
    for (const auto& [text, id, area, caption] : texts)
    {
        if (!MakeControl<cIHBWinText, cHBWinText>(*text, id, area))
            continue;
        (*text)->SetCaption(cJXString(caption));
        (*text)->SetTextColor(MakeFillColor(0, 0, 0));
        (*text)->SetWinTextFlag(kBrowserTextCentred, false);
    }
}

// ---------------------------------------------------------------------------
// Appearance

uint32 cHBWinFileBrowser::FieldColor(const cIHBWinGrid::CellFormat& format, int index)
{
    // An index outside the format's colours reads as unset instead of touching memory beyond them.
    return cIHBWinGrid::CellFormat::IsColorIndex(index) ? format.Color(index) : cIHBWinGrid::kUnsetColor;
}

// Swaps the font of a format that holds a counted plain pointer. The new font is referenced before
// the old one is released, because both may be the same object and releasing first could destroy
// it. Null clears the font, and drawing then falls back to the default font.
bool cHBWinFileBrowser::SetFieldFont(cIHBWinGrid::CellFormat& format, cIHBFont* font)
{
    if (font)
        font->AddRef();
    if (format.mpFont)
        format.mpFont->Release();
    format.mpFont = font;
    return MarkPending();
}

bool cHBWinFileBrowser::SetFieldColor(cIHBWinGrid::CellFormat& format, int index, uint32 native)
{
    if (!cIHBWinGrid::CellFormat::IsColorIndex(index))
        return false;
    format.Color(index) = native;
    return MarkPending();
}

bool cHBWinFileBrowser::SetFieldAlignment(cIHBWinGrid::CellFormat& format, int alignment)
{
    format.mnHorzAlign = uint8(alignment);
    return MarkPending();
}

// Null is a valid image and leaves the type without an icon, which the row filling allows for. No
// update is marked, so rows already filled are not rewritten by this call.
bool cHBWinFileBrowser::SetIconBuffer(uint32 type, cIHBBuffer* image)
{
    if (type >= kIconCount)
        return false;
    mpIcons[type] = image;
    return true;
}

bool cHBWinFileBrowser::SetButtonBuffer(uint32 type, cIHBBuffer* image)
{
    if (type >= kButtonCount)
        return false;
    mpButtonImages[type] = image;
    // This table is indexed by the button type, so its order has to match the kButton values. If
    // the button does not exist yet, the image waits in mpButtonImages until the button is made.
    cIHBWinBtn* const buttons[kButtonCount] = {mpOKButton, mpCancelButton, mpParentDirectoryButton,
                                               mpCreateDirectoryButton};
    if (buttons[type])
        buttons[type]->SetBuffer(image);
    return true;
}

bool cHBWinFileBrowser::GetFileListLayout(uint32* kinds, uint32& count)
{
    // On entry count is the room in the caller's array, on return the number of columns covered.
    // The layout is stored by kind, so the position is searched for. A position that no kind
    // claims leaves its array entry untouched, and a caller should fill the array beforehand.
    count = std::min(count, mnColumnCount);
    for (uint32 i = 0; i < count; ++i)
        for (uint32 kind = 0; kind < kColumnKindCount; ++kind)
            if (mColumns[kind].mnPosition == int32(i))
                kinds[i] = kind;
    return true;
}

bool cHBWinFileBrowser::GetFileListLayout(uint32& first, uint32& second, uint32& third)
{
    // Presetting the entries covers layouts of fewer than three columns: icon and name alone come
    // back as icon, name, empty.
    uint32 kinds[3] = {kColumnEmpty, kColumnEmpty, kColumnEmpty};
    uint32 count = 3;
    GetFileListLayout(kinds, count);
    first = kinds[0];
    second = kinds[1];
    third = kinds[2];
    return true;
}

// Turns a left-to-right list of kinds into a position per kind. Init's icon, empty, name gives
// positions 0, 1 and 2. A kind listed twice ends up at its later position, and an unknown kind is
// skipped though its place still counts as a column. Widths survive each change of layout.
bool cHBWinFileBrowser::SetFileListLayout(const uint32* kinds, uint32 count)
{
    for (FileListColumn& column : mColumns)
        column = {false, -1, column.mnWidth};
    for (uint32 i = 0; i < count; ++i)
        if (kinds[i] < kColumnKindCount)
            mColumns[kinds[i]] = {true, int32(i), mColumns[kinds[i]].mnWidth};
    mnColumnCount = count;
    // A list without names is refused, and an empty one too. The browser then falls back to icon
    // and name in two columns and returns false, so false still means that the layout has changed.
    const bool usable = count != 0 && mColumns[kColumnName].mbShown;
    if (!usable)
    {
        for (FileListColumn& column : mColumns)
            column = {false, -1, column.mnWidth};
        mColumns[kColumnIcon] = {true, 0, mColumns[kColumnIcon].mnWidth};
        mColumns[kColumnName] = {true, 1, mColumns[kColumnName].mnWidth};
        mnColumnCount = 2;
    }
    MarkPending();
    return usable;
}

bool cHBWinFileBrowser::SetFileListLayout(uint32 first, uint32 second, uint32 third)
{
    const uint32 kinds[3] = {first, second, third};
    return SetFileListLayout(kinds, 3);
}

bool cHBWinFileBrowser::GetLineGrid(bool& on, uint32& native)
{
    // There is no separate on/off state: the unset colour stands for no grid lines. Switching the
    // grid off therefore forgets the colour it had.
    native = mnLineGridColor;
    on = native != cIHBWinGrid::kUnsetColor;
    return true;
}

bool cHBWinFileBrowser::SetLineGrid(bool on, uint32 native)
{
    return SetPending(mnLineGridColor, on ? native : cIHBWinGrid::kUnsetColor);
}

bool cHBWinFileBrowser::GetColumnGrid(bool& on, uint32& native)
{
    native = mnColumnGridColor;
    on = native != cIHBWinGrid::kUnsetColor;
    return true;
}

bool cHBWinFileBrowser::SetColumnGrid(bool on, uint32 native)
{
    return SetPending(mnColumnGridColor, on ? native : cIHBWinGrid::kUnsetColor);
}

bool cHBWinFileBrowser::GetHighlightColor(uint32& text, uint32& back)
{
    // SetHighlightColor writes the same pair to all four formats, so the name format can answer
    // for them.
    text = mNameFieldFormat.mnSelectedTextColor;
    back = mNameFieldFormat.mnSelectedBackColor;
    return true;
}

bool cHBWinFileBrowser::SetHighlightColor(uint32 text, uint32 back)
{
    for (cIHBWinGrid::CellFormat* format :
         {&mNameFieldFormat, &mTypeFieldFormat, &mIconFieldFormat, &mDriveFieldFormat})
    {
        format->mnSelectedTextColor = text;
        format->mnSelectedBackColor = back;
    }
    return MarkPending();
}

bool cHBWinFileBrowser::GetGutters(uint32& a, uint32& b, uint32& c)
{
    a = mnGutters[0];
    b = mnGutters[1];
    c = mnGutters[2];
    return true;
}

bool cHBWinFileBrowser::SetGutters(uint32 a, uint32 b, uint32 c)
{
    mnGutters = {a, b, c};
    return MarkPending();
}

bool cHBWinFileBrowser::SetDefaultFont(cIHBFont* font)
{
    mpDefaultFont = font;
    return MarkPending();
}

bool cHBWinFileBrowser::SetOutlineUse(bool use)
{
    // Setting the value it already has does not cost a new layout.
    if (use == mbOutlineUse)
        return true;
    return SetPending(mbOutlineUse, use);
}

bool cHBWinFileBrowser::SetDriveListSize(uint32 rows)
{
    // This is the largest number of rows the dropped list shows before it scrolls, and it is never
    // below 4: asking for 2 gives 4.
    mnDriveListSize = std::max<uint32>(rows, 4);
    return true;
}

// Unpacks the stored 0xAARRGGBB value into the native form. The starting colour 0xFF7C90FF comes
// out as red 124, green 144, blue 255.
uint32 cHBWinFileBrowser::GetBackgroundColor()
{
    return MakeFillColor(uint8(mnBackgroundColor >> 16), uint8(mnBackgroundColor >> 8),
                         uint8(mnBackgroundColor));
}

bool cHBWinFileBrowser::SetBackgroundColor(uint32 native)
{
    // The top byte is forced to 0xFF, so a colour set this way is always opaque whatever the
    // conversion returns there.
    mnBackgroundColor = 0xFF000000u | (ConvertNativeToPackedRGB(native) & 0xFFFFFF);
    mbBackgroundShown = true;
    // Drawn into a buffered dialog, the change shows once the dialog repaints.
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinFileBrowser::SetBackgroundImage(cIHBBuffer* image)
{
    if (image != mpBackgroundImage)
        mpBackgroundImage = image;
    // An image takes precedence over the colour when painting, and null brings the colour back.
    // Setting either one also ends a transparent background.
    mbBackgroundShown = true;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinFileBrowser::SetBackgroundTransparent(bool transparent)
{
    mbBackgroundShown = !transparent;
    if (transparent)
    {
        cHBWin::SetFlag(PBuffTrans, true);
        cHBWin::SetFlag(PBuffErase, true);
    }
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinFileBrowser::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    // The children are not moved here. They follow at the next paint, so several changes of size
    // in a row cost one layout.
    MarkPending();
    return cHBWin::SetArea(left, top, right, bottom);
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinFileBrowser::HBPaint()
{
    // The background goes first so that it lies beneath everything else, and the postponed work
    // follows. The mark is cleared last, so an update asked for while laying out or refreshing the
    // path does not cause another pass.
    if (mbBackgroundShown)
        PaintBackground();
    if (mbUpdatePending)
    {
        LayoutControls();
        UpdatePath();
        mbUpdatePending = false;
    }
    return true;
}

void cHBWinFileBrowser::PaintBackground()
{
    cIHBDrawContext* context = GetDrawContext();
    if (!context)
        return;
    const cJXRect& area = GetAreaToDrawTo();
    if (mpBackgroundImage)
        context->BltTiled(mpBackgroundImage, mpBackgroundImage->GetBufferArea(), area, 0, 0);
    else
    {
        context->SetColor(mnBackgroundColor);
        context->Fill(area);
    }
}

// Returns a shortened copy and leaves the entry's own name whole. A null font means the default
// font, which is also what the grids draw with when a format has none.
cJXString cHBWinFileBrowser::FittedName(const cJXString& name, uint32 width, cIHBFont* font) const
{
    cJXString fitted(name);
    FitStringIntoWidth(fitted, width, font ? font : mpDefaultFont.operator->());
    return fitted;
}

// Shortens text in place until it fits a width in pixels, ending it with an ellipsis. The ellipsis
// is measured first and its width set aside: for 100 pixels and an ellipsis of 12, the text itself
// gets 88. The result can be an empty string.
void cHBWinFileBrowser::FitStringIntoWidth(cJXString& text, uint32 width, cIHBFont* font)
{
    // With no font nothing can be measured, so the text stays as it is.
    if (!font || text.Strlen() == 0)
        return;
    const uint32 fits = font->CalculateCharsToFitInWidth(text.Data(), text.Strlen(), width, nullptr);
    // When not even one character fits, the cell is left blank.
    if (fits == 0)
    {
        text.FromChar("");
        return;
    }
    if (fits >= text.Strlen())
        return;
    cIHBWinCtrlMgr* controls = JX::WCM();
    const cIHBString* shared = controls ? controls->DefaultText(kBrowserEllipsisTextID) : nullptr;
    const cJXString ellipsis = shared ? cJXString(*shared) : cJXString(_SZ_DEFAULT_ELLIPSIS_TEXT);
    cJXRect area{};
    font->TextArea(ellipsis.Data(), ellipsis.Strlen(), area);
    const uint32 ellipsisWidth = uint32(std::max(0, area.right - area.left));
    // An ellipsis that fills the whole width leaves no room for text, so nothing is shown. This
    // also keeps the subtraction below from wrapping around.
    if (ellipsisWidth >= width)
    {
        text.FromChar("");
        return;
    }
    const uint32 kept =
        font->CalculateCharsToFitInWidth(text.Data(), text.Strlen(), width - ellipsisWidth, nullptr);
    text = text.Left(kept);
    // Spaces at the cut are dropped, so a name cut after "My " reads "My..." without a gap.
    text.RTrim();
    text.Append(ellipsis);
}

// ---------------------------------------------------------------------------
// Filling the grids

void cHBWinFileBrowser::ShowFolderField()
{
    // The level is an index into the folder hierarchy. While it points at no entry, the field
    // keeps what it last showed.
    if (!mpDriveList || mnDriveListLevel < 0 || size_t(mnDriveListLevel) >= mDriveList.size())
        return;
    const DriveListEntry& entry = **std::next(mDriveList.begin(), mnDriveListLevel);
    mpDriveList->ClearSelection();
    if (entry.mpIcon)
    {
        mpDriveList->SetCellBitmap(0, 0, entry.mpIcon, 1);
        mpDriveList->SetColumnWidth(0, 1, int32(entry.mpIcon->Width()) + 2);
    }
    mpDriveList->SetCellFormat(0, 0, mIconFieldFormat);
    // An entry with an empty name stands for the root and is shown as a slash. FillDropList does
    // the same, so both lists agree.
    const cJXString name = entry.mName.Strlen() == 0 ? cJXString("/") : entry.mName;
    // The name gets what the icon column and a margin of 3 leave: a field 246 wide with a 20 wide
    // icon column gives 223. A negative result is raised to 0 before it becomes unsigned.
    const int32 width = mpDriveList->AsIHBWin()->GetW() - int32(mColumns[kColumnIcon].mnWidth) - 3;
    const cJXString shown = FittedName(name, uint32(std::max(0, width)), mDriveFieldFormat.mpFont);
    mpDriveList->SetCellTextValue(1, 0, shown.Data(), shown.Strlen(), 1, false);
    mpDriveList->SetCellFormat(1, 0, mDriveFieldFormat);
}

void cHBWinFileBrowser::FillFileListCells()
{
    if (!mpFileList)
        return;
    cIHBWin* list = mpFileList->AsIHBWin();
    const uint32 rows = uint32(mFileListEntries.size());
    // Computed in 64 signed bits, because taking the column widths away may go below zero in a
    // narrow window. The result is cut off at 0 further down.
    int64 nameWidth = int64(list->GetW()) - 2;
    // Room for the scroll bar is kept once there are more rows than fit whole. A list 138 high
    // with rows of 20 holds 6, so the seventh row makes the name column narrower. The test for
    // zero guards the division.
    if (mnRowHeight && rows > uint32(std::max(0, list->GetH())) / mnRowHeight)
        nameWidth -= mnScrollBarWidth;
    for (uint32 kind : {kColumnIcon, kColumnEmpty, kColumnExtension})
        if (mColumns[kind].mbShown)
            nameWidth -= mColumns[kind].mnWidth;
    // The name column takes whatever the others leave: 384 usable pixels less two columns of 20
    // gives 344. It is stored before the rows are filled, since they are cut to it.
    mColumns[kColumnName].mnWidth = uint32(std::max<int64>(0, nameWidth));
    for (uint32 kind : {kColumnIcon, kColumnEmpty, kColumnName, kColumnExtension})
        if (mColumns[kind].mbShown)
            mpFileList->SetColumnWidth(mColumns[kind].mnPosition, 1, int32(mColumns[kind].mnWidth));
    for (uint32 row = 0; row < rows; ++row)
        FillFileListRow(int32(row), *mFileListEntries[row], mColumns[kColumnName].mnWidth);
    mpFileList->SetRowHeight(0, int32(rows), int32(mnRowHeight));
}

void cHBWinFileBrowser::FillFileListRow(int32 row, const FileListEntry& entry, uint32 nameWidth)
{
    const FileListColumn& icon = mColumns[kColumnIcon];
    const FileListColumn& extension = mColumns[kColumnExtension];
    // A hidden column has position -1, the same column argument FillDropList uses to format a row
    // before its single cells. That is why this comes before the formats of the other cells, which
    // then replace it where they apply.
    mpFileList->SetCellFormat(mColumns[kColumnEmpty].mnPosition, row, mIconFieldFormat);
    const bool file = IsFileKind(entry.mnType);
    // A file uses its own icon if it has one and the general file icon otherwise. Anything that is
    // neither a file nor a directory is drawn as the way to the parent.
    cIHBBuffer* picture =
        file ? (entry.mpIcon ? entry.mpIcon : mpIcons[kIconFile].operator->())
             : mpIcons[entry.mnType == kEntryDirectory ? kIconDirectory : kIconParentDirectory].operator->();
    if (icon.mbShown)
    {
        if (picture)
            mpFileList->SetCellBitmap(icon.mnPosition, row, picture, 1);
        mpFileList->SetCellFormat(icon.mnPosition, row, mIconFieldFormat);
    }
    if (extension.mbShown)
    {
        if (file)
        {
            // The extension is what follows the last dot, in lower case: "a.tar.GZ" gives "gz",
            // while a name without a dot gives an empty cell. Directories get no extension text,
            // even if their name has a dot.
            std::string text = Text(entry.mName);
            const size_t dot = text.rfind('.');
            text = dot == std::string::npos ? std::string() : text.substr(dot + 1);
            cJXString shown = Make(text);
            shown.MakeLower();
            // Two pixels are kept free at the edge. The comparison protects the unsigned
            // subtraction: a width of 1 becomes 0, not a huge number that would let any text
            // through.
            FitStringIntoWidth(shown, extension.mnWidth > 2 ? extension.mnWidth - 2 : 0,
                               mTypeFieldFormat.mpFont ? mTypeFieldFormat.mpFont
                                                       : mpDefaultFont.operator->());
            mpFileList->SetCellTextValue(extension.mnPosition, row, shown.Data(), shown.Strlen(), 1, false);
        }
        // Set for directories as well, so that the cell has its highlight colours when the row is
        // selected.
        mpFileList->SetCellFormat(extension.mnPosition, row, mTypeFieldFormat);
    }
    const cJXString name =
        FittedName(entry.mName, nameWidth > 2 ? nameWidth - 2 : 0, mNameFieldFormat.mpFont);
    const int32 column = mColumns[kColumnName].mnPosition;
    mpFileList->SetCellTextValue(column, row, name.Data(), name.Strlen(), 1, false);
    mpFileList->SetCellFormat(column, row, mNameFieldFormat);
}

void cHBWinFileBrowser::SelectDefaultRow(int32 row)
{
    if (mpFileList)
    {
        // Starts from the top and scrolls further only if the row is still out of sight, so a row
        // near the start leaves the beginning of the list in view.
        mpFileList->ScrollToRow(0);
        mpFileList->AddCellToSelection(0, row, false);
        mpFileList->Refresh();
        if (!mpFileList->IsCellVisible(0, row))
            mpFileList->SetFirstVisibleCell(0, row);
    }
    // The selection is passed on even when there is no grid to show it. An empty folder has no
    // entry to report.
    if (!mFileListEntries.empty())
        HandleSelectionChange(row);
}

int32 cHBWinFileBrowser::GetRowOfEntryByName(const cJXString& name)
{
    // Looks for a row by the text in its name cell. 0 is returned both for the first row and for
    // no match, so the result can always be selected but does not prove that the name was found.
    const FileListColumn& column = mColumns[kColumnName];
    if (!mpFileList || !column.mbShown)
        return 0;
    cJXRect used{};
    const bool any = mpFileList->GetCellUsedRange(used) && used.bottom >= used.top;
    // If the grid cannot tell which cells are in use, rows 0 to 1024 are tried. The 64-bit counter
    // can pass the highest 32-bit row number, so the loop ends in every case.
    const int64 last = any ? used.bottom : 1024;
    for (int64 row = 0; row <= last; ++row)
    {
        cJXString text;
        if (mpFileList->GetCellTextValue(column.mnPosition, int32(row), text) && text.IsEqual(name, true))
            return int32(row);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The dropped folder hierarchy

bool cHBWinFileBrowser::PullDriveListDown()
{
    // The list hangs below the drive field and takes its width from it, so without the field there
    // is nothing to open.
    if (!mpDriveList)
        return false;
    const int32 shown = int32(std::min<size_t>(mDriveList.size(), mnDriveListSize));
    if (!mpDriveDropList)
    {
        // This grid is made when it is first needed and not by AddControls. PullDriveListUp
        // discards it again.
        cJXAutoRefCount<cHBWinGrid> made(new cHBWinGrid(kBrowserGridFlags));
        made->QueryInterface(cIHBWinGrid::kIID, mpDriveDropList.AsPPVoidParam());
    }
    if (!mpDriveDropList)
        return false;
    cIHBWin* drop = mpDriveDropList->AsIHBWin();
    drop->SetID(kDriveDropList);
    mpDriveDropList->ActLikeAListbox(int32(mnDriveListColumns) + 8, 1, false);
    mpDriveDropList->SetGridColors(cIHBWinGrid::kUnsetColor, cIHBWinGrid::kUnsetColor);
    SetupListGrid(mpDriveDropList, 0);
    mpDriveDropList->ClearFlag(cIHBWinGrid::kOneLineRows | cIHBWinGrid::kHorizontalScrollBar);
    mpDriveDropList->SetFlag(cIHBWinGrid::kTextOverflows | cIHBWinGrid::kTextBackgroundBox);
    const cJXRect& field = mpDriveList->AsIHBWin()->GetArea();
    // The list overlaps the field's lower edge by one pixel so that their borders coincide. For a
    // field ending at 26 and five rows of 20 it runs from 25 to 127.
    drop->SetArea(field.left, field.bottom - 1, field.right,
                  field.bottom - 1 + int32(mnRowHeight) * shown + 2);
    // The area has to be set by now, because the names are fitted to the grid's width. The rows
    // must be there before the selection below can refer to one.
    FillDropList(shown);
    ChildAdd(drop);
    mpDriveDropList->ScrollToRow(0);
    mpDriveDropList->SetSelection(0, mnDriveListLevel);
    mpDriveDropList->Refresh();
    // Puts the current folder on the last visible row: with level 9 and 6 rows shown, scrolling to
    // row 4 displays rows 4 to 9.
    if (!mpDriveDropList->IsCellVisible(0, mnDriveListLevel))
        mpDriveDropList->ScrollToRow(mnDriveListLevel - shown + 1);
    // With the focus on the list, Escape and Return arrive as key notices from it, and
    // HandleGridNotice closes it.
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->HBSetFocus(drop);
    mpDriveDropList->MakeDropDown();
    return true;
}

void cHBWinFileBrowser::FillDropList(int32 shown)
{
    const int32 iconWidth = int32(mColumns[kColumnIcon].mnWidth);
    // The leading columns serve as indentation, one step per level, each a little over half an
    // icon wide. For an icon column of 20 that is 20 * 9 / 16 = 11, rounded down.
    mpDriveDropList->SetColumnWidth(0, int32(mnDriveListColumns), iconWidth * 9 / 16);
    mpDriveDropList->SetColumnWidth(int32(mnDriveListColumns), 1, 300);
    const bool scrolls = mDriveList.size() > mnDriveListSize;
    int32 row = 0;
    for (const auto& entry : mDriveList)
    {
        // The format of the row comes first, because the icon cell then replaces it with its own.
        mpDriveDropList->SetCellFormat(-1, row, mDriveFieldFormat);
        if (entry->mpIcon)
        {
            mpDriveDropList->SetCellBitmap(entry->mnLevel, row, entry->mpIcon, 1);
            mpDriveDropList->SetCellFormat(entry->mnLevel, row, mIconFieldFormat);
        }
        // Deeper entries have less room. At level 2, with a grid 246 wide and an icon width of 20,
        // 246 - 60 - 2 leaves 184, and less again if the list scrolls.
        int32 width = mpDriveDropList->AsIHBWin()->GetW() - (entry->mnLevel + 1) * iconWidth - 2;
        if (scrolls)
            width -= int32(mnScrollBarWidth);
        const cJXString name = entry->mName.Strlen() == 0 ? cJXString("/") : entry->mName;
        const cJXString fitted = FittedName(name, uint32(std::max(0, width)), mDriveFieldFormat.mpFont);
        // The text starts two columns after the icon, because the icon is wider than one
        // indentation step: two steps of 11 clear an icon column of 20.
        mpDriveDropList->SetCellTextValue(entry->mnLevel + 2, row, fitted.Data(), fitted.Strlen(), 1, false);
        ++row;
    }
    mpDriveDropList->SetRowHeight(0, row, int32(mnRowHeight));
    (void)shown;
}

bool cHBWinFileBrowser::PullDriveListUp()
{
    if (mpDriveDropList)
    {
        // The local reference keeps the grid alive during its removal. The member is cleared
        // first, so a notice sent while the window goes no longer matches in IsFrom, and a nested
        // call finds nothing left to close. Calling this with no open list is harmless.
        cJXAutoRefCount<cIHBWinGrid> drop = mpDriveDropList;
        mpDriveDropList = nullptr;
        ChildDelete(drop->AsIHBWin());
    }
    return true;
}

// ---------------------------------------------------------------------------
// Messages

bool cHBWinFileBrowser::IsFrom(const cHBMessage& message, cIHBWinGrid* grid) const
{
    // A notice may name its sender by the grid interface or by its window, and these can be
    // different addresses of the same object, so both are compared. A null grid never matches.
    return grid && (message.mData1 == uint64(grid) || message.mData1 == uint64(grid->AsIHBWin()));
}

bool cHBWinFileBrowser::HandleCommand(cHBMessage& message)
{
    if (message.mData1 == kBrowserComboChanged && message.mData2 == kFileType && mpFileType)
    {
        // A negative selection means nothing is chosen. Choosing the current filter set again does
        // not apply it a second time.
        const int set = mpFileType->GetSelection();
        if (set >= 0 && uint32(set) != mnCurrentFilterSet)
            SetCurrentFilterSet(uint32(set));
        return true;
    }
    if (message.mData1 != kBrowserButtonCommand)
        return false;
    switch (message.mData2)
    {
    case kDriveListButton:
        return PullDriveListDown();
    case kParentDirectoryButton:
        return GoToParentDirectory();
    case kCreateDirectoryButton:
        return CreateNewDirectory();
    // The browser does not decide what OK and Cancel mean: it passes the message unchanged to its
    // notification target, whose answer becomes the result.
    case kOKButton:
    case kCancelButton:
        return SendMsg(GetNotificationTarget(), message);
    default:
        return false;
    }
}

bool cHBWinFileBrowser::HandleGridNotice(cHBMessage& message)
{
    // mData2 holds a pointer for cell and click notices but a plain key code for key notices.
    // These two may therefore be dereferenced only in the cases whose notice carries that
    // structure.
    const auto* cell = reinterpret_cast<const cIHBWinGrid::CellCoordinates*>(message.mData2);
    const auto* hit = reinterpret_cast<const cIHBWinGrid::CellHit*>(message.mData2);
    switch (message.mType)
    {
    case cIHBWinGrid::kNoticeCellChanged:
        // Repeated notices for the row already selected are dropped, and so is a move between
        // columns of that row.
        if (IsFrom(message, mpFileList) && cell && cell->row != mnSelectedRow)
            HandleSelectionChange(cell->row);
        return true;
    case cIHBWinGrid::kNoticeClick:
        // A click closes the list wherever it lands, but only a click on a cell changes folder.
        // The row is used before the list is closed, as the hit data comes with the notice from
        // that grid.
        if (IsFrom(message, mpDriveDropList))
        {
            if (hit && hit->result == cIHBWinGrid::kHitCell)
                HandleDriveListClick(hit->row);
            PullDriveListUp();
        }
        else if (IsFrom(message, mpDriveList))
        {
            // The field is only a display of the current folder, so it must not stay highlighted
            // after the click that opens the list.
            mpDriveList->ClearSelection();
            PullDriveListDown();
        }
        return true;
    case cIHBWinGrid::kNoticeDoubleClick:
        if (IsFrom(message, mpFileList) && hit && hit->result == cIHBWinGrid::kHitCell)
        {
            // The row is copied because the first handler runs before the second, which then does
            // not depend on the notice's data still being valid.
            const int row = hit->row;
            HandleSelectionDoubleClick(row);
            HandleFileListDoubleClick(row);
        }
        return true;
    case cIHBWinGrid::kNoticeKey:
        if (IsFrom(message, mpDriveDropList) &&
            (message.mData2 == kBrowserKeyEscape || message.mData2 == kBrowserKeyReturn))
        {
            int32 column = 0, row = -1;
            // Return takes the selected folder if there is one, and Escape leaves the folder
            // unchanged. Both close the list.
            if (message.mData2 == kBrowserKeyReturn && mpDriveDropList->GetSelection(column, row))
                HandleDriveListClick(row);
            PullDriveListUp();
        }
        return true;
    case cIHBWinGrid::kNoticePressOutside:
        if (IsFrom(message, mpDriveDropList))
            PullDriveListUp();
        return true;
    default:
        return false;
    }
}

// Sends each message to one handler by its type. The handlers' results are not used here: the base
// class sees the message in any case, and its answer is the one returned.
bool cHBWinFileBrowser::DoMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::Command)
        HandleCommand(message);
    else if (message.mType == cIHBWinTextEdit::kNotifyChange && mpFileNameTextEdit &&
             message.mData1 == uint64(mpFileNameTextEdit.operator->()))
        SendSelection(kNoticeSelectionChanged);
    else
        HandleGridNotice(message);
    return cHBWin::DoMessage(message);
}
