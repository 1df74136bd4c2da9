/*
 * Supplies what the lot editors need from the game's data: window layouts, cursors, folders for
 * loose exemplars, settings and family names. WriteLotEditorLayouts puts cursors and layouts into
 * the package and ends with the lot settings dialogs. WriteLotEditorFolders and WriteFamilyNames
 * work on plain files below the data folder instead. The first of these two writes into "Sys"
 * without making it, while the second makes it if needed. The layouts for lots and network lots
 * come from shared builders that take the window class as a parameter.
 */
#include "Platform/StarterData/Interface/GameDataLotEditor.h"

#include "HBFrame/Jaxell/System/CursorFileBuilder.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataLotSettingsDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Terrain/GameDataFlora.h"

#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Windows/cWLCursor.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <fstream>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
// The choosers and editors are windows of their own classes, which the layouts give by number; the
// standard controls inside them are given by name.
constexpr uint32 kLotChooserClass = 0xC918C6FF;
constexpr uint32 kNetworkLotChooserClass = 0x29AAD0F6;
constexpr uint32 kLotEditorClass = 0x4918C704;
constexpr uint32 kNetworkLotEditorClass = 0x29AB0142;
// The chooser's list and commands.
constexpr uint32 kChooserGridID = 0x091C91BA;
constexpr uint32 kNewButtonID = 0x091C91BB;
constexpr uint32 kEditButtonID = 0x091C91BC;
constexpr uint32 kDeleteButtonID = 0x091C91BD;
constexpr uint32 kSortByIDButtonID = 0x0942D1CB;
constexpr uint32 kSortByNameButtonID = 0x0942D1CC;
// The same number as the Cancel button of the dialog that founds a city.
constexpr uint32 kCloseButtonID = 0x42B7C353;
// The editor's canvas, its frame and the status line.
constexpr uint32 kCanvasID = 0x692352B5;
constexpr uint32 kCanvasFrameID = 0x6946DA25;
constexpr uint32 kStatusLineID = 0x29235446;

// The chooser stands right of the editors it opens, clear of them.
constexpr int32 kChooserLeft = 470;
// Six buttons of 52 pixels with gaps of 4 start at 10 and end at 342, which fits this width. A
// seventh would not.
constexpr int32 kChooserWidth = 360;
constexpr int32 kChooserHeight = 320;
constexpr int32 kChooserButtonTop = 270;
constexpr int32 kChooserButtonWidth = 52;
// The editor lies over the city view's left part; the canvas is the size
// the lot editor's scale is figured for.
constexpr int32 kEditorLeft = 8;
constexpr int32 kEditorTop = 40;
// The editor's window and canvas frame are worked out from these two sizes, so a change here
// resizes both. The chooser's left edge is a fixed number and has to be checked by hand.
constexpr int32 kCanvasWidth = 407;
constexpr int32 kCanvasHeight = 207;
constexpr int32 kCanvasInset = 16;
constexpr int32 kCanvasTop = 36;

// The editor's cursors, one for each of its modes, all a cross about the
// cell the pointer points at.
constexpr uint32 kCursorGroup = 0x46A006B0;
constexpr uint32 kFirstCursor = 0x4A5CDC3A;
// The instances run on from kFirstCursor, 0x4A5CDC3A to 0x4A5CDC40.
constexpr uint32 kCursorCount = 7;
constexpr uint16 kCursorMiddle = 16;

// The editors' dialogs: the foundation list, the network piece's ID and
// the network lot's compatibilities.
constexpr uint32 kFoundationLayout = 0xE9263D4E;
constexpr uint32 kFoundationWindow = 0xA9264C0E;
constexpr uint32 kFoundationGrid = 0xE9264E71;
constexpr uint32 kPieceLayout = 0xE9263D4C;
constexpr uint32 kPieceWindow = 0xC9264BE2;
constexpr uint32 kPieceText = 0x89264D48;
// Serves both as the layout's instance and as the window's ID in that layout.
constexpr uint32 kCompatibilitiesLayout = 0x49D55C68;
// The first of 16 consecutive IDs, up to 0x49D5657F; no other control of the dialog may use a
// number in that run.
constexpr uint32 kFirstEdgeBox = 0x49D56570;
// The first of four consecutive IDs, one for each facing.
constexpr uint32 kFirstFlagBox = 0x8C3BD6D9;
constexpr uint32 kOptionGroup = 0x2C3E4529;
constexpr uint32 kPatternSpinner = 0xAA81BA76;
constexpr uint32 kSlopeSpinners[] = {0xAA11986E, 0xAA11986F};
constexpr uint32 kZoneGrid = 0x49405340;
constexpr uint32 kWealthGrid = 0x49405342;
constexpr int32 kEdgeBoxSide = 28;
constexpr int32 kEdgeRows = 4;

// The folders of loose exemplars a designer saves lots into; the game reads
// them only with its debug functionality on.
constexpr const char* kLooseExtension = "exemplar";
// Ties the two folders' entries in the settings to one kind of segment; LooseFolderEntries writes
// it without "0x".
constexpr uint32 kLooseFolderSegment = 0xA079CE1B;

// The chooser for lots and the one for network lots differ in class, ID, title and whether lots
// can be deleted.
std::string ChooserLayoutText(uint32 windowClass, uint32 windowID, const char* title, bool withDelete)
{
    std::string children = "<LEGACY clsid=HBWinGrid id=" + Hex(kChooserGridID) + " " +
                           Area({10, 30, kChooserWidth - 10, kChooserButtonTop - 10}) + ">\n";
    const struct
    {
        uint32 id;
        const char* caption;
    } buttons[] = {
        {kNewButtonID, "New"},        {kEditButtonID, "Edit"},          {kDeleteButtonID, "Delete"},
        {kSortByIDButtonID, "By ID"}, {kSortByNameButtonID, "By name"}, {kCloseButtonID, "Close"}};
    int32 left = 10;
    for (const auto& button : buttons)
    {
        // A button left out does not move the left edge on, so the later ones close up: without
        // Delete, By ID starts at 122 and not at 178.
        if (button.id == kDeleteButtonID && !withDelete)
            continue;
        children += DialogButton(
            button.id, {left, kChooserButtonTop, left + kChooserButtonWidth, kChooserButtonTop + 24},
            button.caption);
        left += kChooserButtonWidth + 4;
    }
    // The list and the buttons lie inside a window of 360 by 320, placed at 470, 60.
    return "<LEGACY clsid=" + Hex(windowClass) + " id=" + Hex(windowID) + " caption=\"" + title + "\" " +
           Area({kChooserLeft, 60, kChooserLeft + kChooserWidth, 60 + kChooserHeight}) + ">\n<children>\n" +
           children + "</children>\n";
}

std::string EditorLayoutText(uint32 windowClass)
{
    // Everything else follows from the canvas: its right edge is 16 + 407 = 423 and its bottom 36
    // + 207 = 243. The frame reaches 4 pixels beyond it on each side, and the status line lies at
    // 253 to 273.
    const int32 right = kCanvasInset + kCanvasWidth;
    const int32 bottom = kCanvasTop + kCanvasHeight;
    const std::string children = "<LEGACY clsid=HBWinFlatRect id=" + Hex(kCanvasFrameID) + " " +
                                 Area({kCanvasInset - 4, kCanvasTop - 4, right + 4, bottom + 4}) + ">\n" +
                                 "<LEGACY clsid=HBWinBMP id=" + Hex(kCanvasID) + " " +
                                 Area({kCanvasInset, kCanvasTop, right, bottom}) + ">\n" +
                                 Label({kCanvasInset, bottom + 10, right, bottom + 30}, "", kStatusLineID);
    // Both editors carry the same window ID and caption and differ only in class. The window ends
    // at 8 + 423 + 16 = 447 across, which leaves 23 pixels before the chooser at 470.
    return "<LEGACY clsid=" + Hex(windowClass) + " id=0xC9235387 caption=\"Lot Editor\" " +
           Area({kEditorLeft, kEditorTop, kEditorLeft + right + kCanvasInset, kEditorTop + bottom + 40}) +
           ">\n<children>\n" + children + "</children>\n";
}

std::string FoundationLayoutText()
{
    // The list is 260 wide in a window of 280, with 10 pixels free on either side; the foundations
    // themselves are not part of the layout.
    const std::string children = "<LEGACY clsid=HBWinGrid id=" + Hex(kFoundationGrid) + " " +
                                 Area({10, 30, 270, 210}) + ">\n" + LotDialogOKAndCancel(110, 220);
    return GameDataFolder::Dialog(kFoundationWindow, {60, 60, 340, 314}, "Lot Foundation", children);
}

std::string PieceLayoutText()
{
    const std::string children = "<LEGACY clsid=HBWinTextEdit id=" + Hex(kPieceText) + " " +
                                 Area({20, 40, 260, 64}) + ">\n" + LotDialogOKAndCancel(110, 80);
    return GameDataFolder::Dialog(kPieceWindow, {60, 60, 340, 174}, "Network Piece", children);
}

std::string Spinner(uint32 id, const cJXRect& area, const char* range)
{
    // The range is put in as it stands, so the caller writes it with its brackets, such as
    // "(0,90)".
    return "<LEGACY clsid=HBWinSpinner id=" + Hex(id) + " " + Area(area) + " minmax=" + range +
           " stepsize=1>\n";
}

std::string CompatibilitiesLayoutText()
{
    // The editor lays the edge boxes out from the first one.
    std::string children;
    // All 16 boxes get the same area here, 20 to 48 across and 40 to 68 down; only their IDs
    // differ.
    for (int32 box = 0; box < kEdgeRows * kEdgeRows; ++box)
        children += DialogButton(kFirstEdgeBox + uint32(box), {20, 40, 20 + kEdgeBoxSide, 40 + kEdgeBoxSide},
                                 "", "checkbox");
    const char* const flags[] = {"Facing 0", "Facing 1", "Facing 2", "Facing 3"};
    // The rows are 26 apart and 22 high: 40 to 62 first and 118 to 140 last. The count of 4 must
    // match the captions above.
    for (int32 flag = 0; flag < 4; ++flag)
        children += DialogButton(kFirstFlagBox + uint32(flag), {150, 40 + 26 * flag, 250, 62 + 26 * flag},
                                 flags[flag], "checkbox");
    // The three choices stand in one group below the boxes, where picking one drops the others.
    children += "<LEGACY clsid=HBWinOptGrp id=" + Hex(kOptionGroup) + " " + Area({20, 170, 250, 250}) +
                " maincaption=no option=\"1:Either way:0::\" option=\"2:Flipped only:0::\" "
                "option=\"3:Unflipped only:0::\">\n";
    // The period's spinner starts from 0 as every spinner does; the editor
    // keeps what it reads within 1 to 4.
    children += Spinner(kPatternSpinner, {270, 40, 330, 62}, "(0,4)") +
                Spinner(kSlopeSpinners[0], {270, 80, 330, 102}, "(0,90)") +
                Spinner(kSlopeSpinners[1], {270, 120, 330, 142}, "(0,90)");
    // Both lists stand in a column of their own from 350 to 560, right of the spinners, which end
    // at 330. The window is 580 wide to hold it.
    children += "<LEGACY clsid=HBWinGrid id=" + Hex(kZoneGrid) + " " + Area({350, 40, 560, 200}) + ">\n" +
                "<LEGACY clsid=HBWinGrid id=" + Hex(kWealthGrid) + " " + Area({350, 210, 560, 260}) + ">\n" +
                LotDialogOKAndCancel(400, 272);
    return GameDataFolder::Dialog(kCompatibilitiesLayout, {20, 40, 600, 340}, "Network Lot Compatibilities",
                                  children);
}

bool WriteLotEditorCursors(cPackageWriter& package)
{
    sCursorFileLayout layout;
    // The hot spot is the crossing point of the two lines, so the cell acted on is the one under
    // the middle of the cross.
    layout.hotX = kCursorMiddle;
    layout.hotY = kCursorMiddle;
    const auto onTheCross = [](uint32 x, uint32 y) { return x == kCursorMiddle || y == kCursorMiddle; };
    // Both functions ask the same test, so colour and mask cannot disagree about the shape: a
    // pixel in column 16 or row 16 gets 0 and false, the others 15 and true.
    const std::vector<uint8> cross = BuildCursorFile(
        layout, [onTheCross](uint32 x, uint32 y) { return onTheCross(x, y) ? 0u : 15u; },
        [onTheCross](uint32 x, uint32 y) { return !onTheCross(x, y); });
    // The view only borrows the bytes, so the vector has to live until the last cursor is written.
    const std::string_view bytes(reinterpret_cast<const char*>(cross.data()), cross.size());
    // One image is stored seven times because each mode asks for its own instance; a mode can get
    // its own picture later without a change to the numbers.
    for (uint32 cursor = 0; cursor < kCursorCount; ++cursor)
        if (!package.Raw({cWLCursor::kResourceType, kCursorGroup, kFirstCursor + cursor}, bytes))
            return false;
    return true;
}

// The folder's section of "Resources.ini": a loose-file segment of the
// group, and the extension its exemplars carry.
std::string LooseFolderEntries(uint32 group, const char* folder)
{
    // The folder is joined straight to the placeholder, so it comes without a leading backslash
    // and with a closing one. The group and segment numbers lose their "0x".
    return Hex(group).substr(2) + "=" + Hex(kLooseFolderSegment).substr(2) + ";%DataDirectory%" + folder +
           "\n";
}

std::string ResourcesText()
{
    using cLots = cVQMLotConfigurationManager;
    using cNetworkLots = cVQMNetworkLotManager;
    // The exemplar type and its file extension, followed by the line break. WriteHouseLotCopy uses
    // the same type and extension, so the file it writes matches these settings.
    const std::string extension = Hex(cIKZResExemplar::kType).substr(2) + ":" + kLooseExtension + "\n";
    // Each section needs a line for both groups: the first says where a group's files lie, the
    // second which extension stands for which type. A third folder would need a line in both.
    return "[DBSegments]\n" + LooseFolderEntries(cLots::kLotConfigurationGroup, "Exemplar\\Lot Templates\\") +
           LooseFolderEntries(cNetworkLots::kConfigurationGroup, "Exemplar\\Networks\\Lots\\") +
           "[DBSegmentDirectoryFiles]\n" + Hex(cLots::kLotConfigurationGroup).substr(2) + "=" + extension +
           Hex(cNetworkLots::kConfigurationGroup).substr(2) + "=" + extension;
}

// The house lot's copy, written as the editor writes lots: through a
// loose-file segment of the folder.
bool WriteHouseLotCopy(const std::filesystem::path& folder)
{
    const cHBPersistResourceKey key{cIKZResExemplar::kType,
                                    cVQMLotConfigurationManager::kLotConfigurationGroup, kHouseLotCopyID};
    // A resource manager set up just for this one save. It gets the exemplar factory registered
    // for the exemplar type before anything is saved.
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    manager->RegisterObjectFactory(cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType, exemplars);
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> segment(new cHBDBSegmentDirectoryFiles);
    // The segment learns its group and extension before it is opened, as loose files are told
    // apart by these and not by a full key.
    segment->Init();
    segment->SetDefaultGroupId(key.group);
    segment->AddExtensionAssociation(key.type, cJXString(kLooseExtension));
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    exemplar->SetKey(key);
    FillHouseLotCopy(*exemplar);
    // The steps depend on each other, so the chain stops at the first failure. The result is kept
    // in a variable and not returned at once, so that the segment is closed and the manager shut
    // down in either case.
    const bool written = segment->SetPath(cJXString((folder.string() + "/").c_str())) &&
                         segment->Open(true, true) && manager->SaveResource(exemplar, key, *segment);
    segment->Close();
    manager->Shutdown();
    return written;
}
} // namespace

// Writes the cursors first, then the layouts, each with its own error text. The settings dialogs
// come last and fill in the error themselves, so their result is passed on as it is.
bool WriteLotEditorLayouts(cPackageWriter& package, std::string& error)
{
    if (!WriteLotEditorCursors(package))
        return error = "cannot write the lot editor's cursors", false;
    // The two calls of each shared builder stand side by side; only the chooser for plain lots
    // gets the Delete button.
    const bool written =
        (package.Raw({0, kLayoutGroup, kLotChooserLayout},
                     ChooserLayoutText(kLotChooserClass, kLotChooserWindowID, "Lot Configurations", true)) &&
         package.Raw({0, kLayoutGroup, kNetworkLotChooserLayout},
                     ChooserLayoutText(kNetworkLotChooserClass, kNetworkLotChooserWindowID,
                                       "Network Lot Configurations", false)) &&
         package.Raw({0, kLayoutGroup, kLotEditorLayout}, EditorLayoutText(kLotEditorClass)) &&
         package.Raw({0, kLayoutGroup, kNetworkLotEditorLayout}, EditorLayoutText(kNetworkLotEditorClass)) &&
         package.Raw({0, kLayoutGroup, kFoundationLayout}, FoundationLayoutText()) &&
         package.Raw({0, kLayoutGroup, kPieceLayout}, PieceLayoutText()) &&
         package.Raw({0, kLayoutGroup, kCompatibilitiesLayout}, CompatibilitiesLayoutText()));
    if (!written)
        return error = "cannot write the lot editor's layouts", false;
    return WriteLotSettingsDialogs(package, error);
}

bool WriteLotEditorFolders(const std::filesystem::path& folder, std::string& error)
{
    // Kept in a variable because the house lot's copy goes into the same folder at the end.
    const std::filesystem::path lots = folder / "Exemplar" / "Lot Templates";
    std::error_code failure;
    std::filesystem::create_directories(lots, failure);
    std::filesystem::create_directories(folder / "Exemplar" / "Networks" / "Lots", failure);
    if (failure)
        return error = "cannot make the folders of loose exemplars: " + failure.message(), false;
    // Opening a file does not make its folder, so "Sys" must exist by now or the call ends with
    // the error below. Binary mode keeps the line breaks as ResourcesText writes them.
    std::ofstream out(folder / "Sys" / "Resources.ini", std::ios::binary);
    out << ResourcesText();
    // Closing before the test pushes the buffered text out, so a write that fails only then is
    // noticed too.
    out.close();
    if (!out)
        return error = "cannot write the resource settings", false;
    // Comes last because the lot is saved as a loose file in a folder that has to exist first.
    return WriteHouseLotCopy(lots) || (error = "cannot write the house lot's copy", false);
}

bool WriteFamilyNames(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    // A folder that is already there is no error. If it cannot be made, the file below does not
    // open and the stream's test gives the error.
    std::filesystem::create_directories(folder / "Sys", failure);
    std::ofstream out(folder / "Sys" / "FamilyNames.ini", std::ios::binary);
    // One section for each kind of family, with a single entry in each. The keys keep their "0x"
    // here, unlike the group numbers in the resource settings.
    out << "[PropFamilies]\n"
        << Hex(kLampPropType) << "=Street Lamps\n[BuildingFamilies]\n"
        << Hex(kBuildingFamily) << "=Starter Buildings\n[FloraFamilies]\n"
        << Hex(kTreeFamily) << "=Trees\n";
    return out.good() || (error = "cannot write the family names", false);
}
} // namespace GameDataFolder
