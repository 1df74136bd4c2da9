/*
 * Edits a network lot through two linked objects: the regular lot that the base editor works on,
 * and mpNetworkLot, which is what gets previewed and saved. UpdateNetworkLotConfiguration copies
 * id, name and objects from the regular lot before a preview or a save, and
 * UpdateRegularLotConfiguration copies them back after an exemplar is read. The piece id and the
 * compatibilities have no such mirror here: the two dialogs write them straight into mpNetworkLot.
 * A preview clears the corner, hands the configuration to the network lot manager and then places
 * the piece with the road or the highway tool.
 */
#include "VQM000App/LotEditor/cVQMWinNetworkLotEditor.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"
#include "VQM000App/LotEditor/cVQMWinLotChooserBase.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kPieceLayout = 0xE9263D4C;
constexpr uint32 kPieceWindow = 0xC9264BE2;
constexpr uint32 kPieceText = 0x89264D48;
constexpr uint32 kCompatibilitiesLayout = 0x49D55C68;
constexpr uint32 kFirstEdgeBox = 0x49D56570;
// The flag boxes have consecutive ids, one for each bit of mRotationMask: bit 2 belongs to box
// 0x8C3BD6DB.
constexpr uint32 kFirstFlagBox = 0x8C3BD6D9;
constexpr uint32 kOptionGroup = 0x2C3E4529;
constexpr uint32 kByteSpinner = 0xAA81BA76;
constexpr uint32 kFirstNumberSpinner = 0xAA11986E;
constexpr uint32 kSecondNumberSpinner = 0xAA11986F;
constexpr uint32 kZoneGrid = 0x49405340;
constexpr uint32 kWealthGrid = 0x49405342;
// Counts the columns of the box square as well as its rows.
constexpr int kEdgeRows = 4;
constexpr int kFlagBits = 4;
// Caps the selection a list box accepts and sizes the array ReadList collects it in, so the two
// must stay equal. A set of more than 32 bits could not be read back whole.
constexpr int32 kMostSelectedRows = 32;

const char* const kWealthName[] = {"No Wealth", "Low Wealth", "Medium Wealth", "High Wealth"};

// Box ids run row by row from kFirstEdgeBox, so row 2, column 3 is id 0x49D56570 + 11 =
// 0x49D5657B. The factor 4 is the row length and has to match kEdgeRows.
uint32 EdgeBox(int row, int column)
{
    return kFirstEdgeBox + uint32(4 * row + column);
}

// Fills a list box of "%d" and name rows, selecting the rows whose bit is set.
template <size_t tBits>
void FillList(cIHBWinGrid* grid, const char* const* names, const std::bitset<tBits>& set)
{
    if (!grid)
        return;
    // Two columns, number and name. The row number is also the bit number, which is what lets
    // ReadList turn a selected row back into a bit, so names needs at least tBits entries in bit
    // order.
    grid->ActLikeAListbox(2, kMostSelectedRows, false);
    grid->ClearSelection();
    for (size_t row = 0; row < tBits; ++row)
    {
        const std::string number = std::to_string(row);
        grid->SetCellTextValue(0, int32(row), number.c_str(), uint32(-1), 0, false);
        grid->SetCellTextValue(1, int32(row), names[row], uint32(-1), 0, false);
        if (set.test(row))
            grid->AddCellToSelection(0, int32(row), true);
    }
}

// Turns the selected rows back into bits. A missing grid leaves the set as it was, while a failed
// GetSelection leaves it empty because the reset comes first.
template <size_t tBits> void ReadList(cIHBWinGrid* grid, std::bitset<tBits>& set)
{
    if (!grid)
        return;
    set.reset();
    cIHBWinGrid::CellCoordinates cells[kMostSelectedRows];
    // Passed in as the room in the array and used afterwards as the number of cells found. The
    // loop still stops at the array's end and skips rows that have no bit in the set.
    int32 count = kMostSelectedRows;
    if (!grid->GetSelection(cells, count))
        return;
    for (int32 i = 0; i < count && i < kMostSelectedRows; ++i)
        if (cells[i].row >= 0 && size_t(cells[i].row) < tBits)
            set.set(size_t(cells[i].row));
}
} // namespace

// The network configuration lives as long as the editor and is not replaced by another object, so
// the methods below use mpNetworkLot without a null test.
cVQMWinNetworkLotEditor::cVQMWinNetworkLotEditor() : mpNetworkLot(new cVQMNetworkLotConfiguration) {}

// Defined here because the header only forward-declares the classes behind the two auto pointers,
// and releasing them needs the full types.
cVQMWinNetworkLotEditor::~cVQMWinNetworkLotEditor() = default;

bool cVQMWinNetworkLotEditor::Init()
{
    // The highway tool is taken once and kept over repeated calls. Shutdown clears the pointer, so
    // an Init after it takes a new one.
    if (!mpHighwayTool)
        mpHighwayTool = cVQMLotPreview::TakeNetworkTool(cIVQMNetworkManager::kHighway);
    return cVQMWinLotConfigurationEditor::Init();
}

bool cVQMWinNetworkLotEditor::Shutdown()
{
    if (mpHighwayTool)
        mpHighwayTool->Shutdown();
    mpHighwayTool = nullptr;
    return cVQMWinLotConfigurationEditor::Shutdown();
}

// Looked up at each call instead of being held, and callers test the result for null before using
// it.
cIVQMNetworkLotManager* cVQMWinNetworkLotEditor::NetworkLotManager() const
{
    return WL::spNetworkLotManager;
}

bool cVQMWinNetworkLotEditor::CreateNewLotConfiguration()
{
    // Set before the base call, so that a preview drawn while the new lot is being made places
    // this piece and not the one of the lot edited before.
    mpNetworkLot->mNetworkPieceId = kNewLotPiece;
    if (!cVQMWinLotConfigurationEditor::CreateNewLotConfiguration())
        return false;
    // The base class has filled the regular lot only. Its id, name and objects are mirrored now so
    // that both configurations agree from the start.
    UpdateNetworkLotConfiguration();
    return true;
}

bool cVQMWinNetworkLotEditor::ReadLotConfigurationExemplar(const cHBPersistResourceKey& key)
{
    // The exemplar is fetched before StartNewLot, so a key that gives no exemplar returns false
    // while the lot being edited is still in place.
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!WL::RM() ||
        !WL::RM()->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) || !exemplar)
        return false;
    StartNewLot();
    cIVQMNetworkLotManager* manager = NetworkLotManager();
    if (!manager || !manager->ReadLotConfiguration(exemplar->AsIKZPropertyHolder(), mpNetworkLot))
        return false;
    // The manager has filled mpNetworkLot, while the editor shows the regular lot. Without this
    // copy the next UpdateNetworkLotConfiguration would overwrite the loaded id, name and objects
    // with those of the fresh lot.
    UpdateRegularLotConfiguration();
    return true;
}

// Mirrors editor to network lot. Run it before anything hands mpNetworkLot out, since edits to
// objects and name reach the regular lot first. Without an edited lot nothing changes.
void cVQMWinNetworkLotEditor::UpdateNetworkLotConfiguration()
{
    cVQMLotConfiguration* lot = EditedConfiguration();
    if (!lot)
        return;
    mpNetworkLot->mID = lot->GetID();
    lot->GetName(mpNetworkLot->mName);
    mpNetworkLot->mObjects = lot->GetLotConfigurationObjectArray();
}

// The opposite direction, for use right after a read. Called at another time it would replace
// edits in the regular lot that have not been mirrored yet.
void cVQMWinNetworkLotEditor::UpdateRegularLotConfiguration()
{
    cVQMLotConfiguration* lot = EditedConfiguration();
    if (!lot)
        return;
    lot->SetID(mpNetworkLot->mID);
    lot->SetName(mpNetworkLot->mName);
    lot->GetLotConfigurationObjectArray() = mpNetworkLot->mObjects;
}

bool cVQMWinNetworkLotEditor::WriteLotData()
{
    // Brings in the latest edits before the write, which takes mpNetworkLot and not the regular
    // lot. The save fails when there is no manager or the identity has no segment to write to.
    UpdateNetworkLotConfiguration();
    cIVQMNetworkLotManager* manager = NetworkLotManager();
    return manager && Identity().mpSegment &&
           manager->WriteLotConfiguration(mpNetworkLot, Identity().mpSegment);
}

void cVQMWinNetworkLotEditor::ReloadSavedLotConfiguration(const cHBPersistResourceKey& key)
{
    // A network lot is no lot template: the lot configuration manager must
    // not read it as one.
    if (cIVQMNetworkLotManager* manager = NetworkLotManager())
        manager->ReloadLotConfiguration(key);
}

void cVQMWinNetworkLotEditor::NoteSavedAs()
{
    // A save under a new identity can add an entry, so the chooser, if there is one, rebuilds its
    // list.
    if (Chooser())
        Chooser()->SetupLotConfigurationList();
}

void cVQMWinNetworkLotEditor::GetDefaultPath(cJXString& path)
{
    WL::DataDirectory(path);
    path.Append(cJXString("Exemplar/Networks/Lots/"));
}

// Picks the tool by the piece id: 0x02004B00 lies in the highway range and gets the highway tool,
// while kNewLotPiece, 0x4B00, gets the road tool. The result can be null, for instance when no
// highway tool was obtained.
cIVQMNetworkTool* cVQMWinNetworkLotEditor::PreviewTool() const
{
    const uint32 piece = mpNetworkLot->mNetworkPieceId;
    const bool highway = piece >= kFirstHighwayPiece && piece <= kLastHighwayPiece;
    return highway ? mpHighwayTool.operator cIVQMNetworkTool*()
                   : const_cast<cVQMWinNetworkLotEditor*>(this)->Preview().RoadTool();
}

void cVQMWinNetworkLotEditor::Refresh3DView()
{
    // Cleared before the test for a lot, so that the corner does not keep showing an old piece
    // when nothing is being edited.
    cVQMLotPreview::ClearCorner(kPreviewCells);
    if (!EditedConfiguration())
        return;
    UpdateNetworkLotConfiguration();
    // The manager applies this configuration to the next piece placed, so it has to be set before
    // PlaceNetworkOccupantById. In the reverse order the piece would go down without the edited
    // lot.
    if (cIVQMNetworkLotManager* manager = NetworkLotManager())
        manager->SetLotConfigurationForNextPiece(mpNetworkLot);
    if (cIVQMNetworkTool* tool = PreviewTool())
        tool->PlaceNetworkOccupantById(cVQMLotPreview::kLotCell, cVQMLotPreview::kLotCell,
                                       mpNetworkLot->mNetworkPieceId, true, cIVQMNetworkManager::kRoad);
}

void cVQMWinNetworkLotEditor::DoEditAreaMenu(int x, int y)
{
    const std::vector<cJXString> rows =
        MenuRows({"Save (Control-S)", "Save As... (Control-Shift-S)", "Save a Copy As... (Control-Alt-S)",
                  "---", "Set Lot Name...", "Set Network Piece Id", "Set Lot Compatibilities...", "---",
                  "Add New Flora... (F)", "Add New Prop... (P)", "---", "Go To 3D View (G)",
                  "Refresh 3D View (R)", "---", "Help... (F1)"});
    // The row is an index into the list above and separators count too: "Set Lot Name..." follows
    // three save rows and one separator, hence case 4. Inserting a row means renumbering the cases
    // after it.
    const int row = PopupMenu(x, y, rows);
    // The save rows at the top of the menu are offered to the base class first, so they have no
    // case below.
    if (DoSaveRow(row))
        return;
    switch (row)
    {
    case 4:
        DoSetLotNameUI();
        break;
    case 5:
        DoSetNetworkTileUI();
        break;
    case 6:
        DoNetworkCompatibilitiesUI();
        break;
    case 8:
        DoAddNewFlora();
        break;
    case 9:
        DoAddNewProp(true, true);
        break;
    case 11:
        GoTo3DView();
        break;
    case 12:
        Refresh3DView();
        break;
    case 14:
        DoShowHelpUI(0);
        break;
    default:
        break;
    }
}

bool cVQMWinNetworkLotEditor::DoSetNetworkTileUI()
{
    cVQMLotEditorDialog dialog(kPieceLayout, kPieceWindow);
    const cJXAutoRefCount<cIHBWinTextEdit> text = dialog.Control<cIHBWinTextEdit>(kPieceText);
    if (!dialog.IsOpen())
        return false;
    // Room for "0x", eight hex digits and the terminator, 11 bytes at most. A new lot shows
    // "0x4b00".
    char piece[16];
    std::snprintf(piece, sizeof piece, "0x%x", mpNetworkLot->mNetworkPieceId);
    if (text)
        text->SetText(piece, uint32(-1), false);
    // Cancelling, or a layout without the text control, leaves the piece id and the changed mark
    // alone.
    if (dialog.Run(this) != kDialogOK || !text)
        return false;
    cJXString typed;
    text->GetText(typed);
    mpNetworkLot->mNetworkPieceId = JXAtoUint32HexA(typed.ToChar());
    SetDataHasChanged(true);
    // The new id may belong to the other tool's range. PreviewTool reads it afresh, so the preview
    // follows at once.
    Refresh3DView();
    return true;
}

void cVQMWinNetworkLotEditor::FillCompatibilities(cVQMLotEditorDialog& dialog)
{
    const cJXAutoRefCount<cIHBWinBtn> corner = dialog.Control<cIHBWinBtn>(EdgeBox(0, 0));
    cJXRect first;
    // The first box's area is read before any box is moved and serves as the unit for the whole
    // square. If that box is missing, the others keep the places the layout gave them.
    if (corner)
        first = corner->AsIHBWin()->GetArea();
    for (int row = 0; row < kEdgeRows; ++row)
        for (int column = 0; column < kEdgeRows; ++column)
        {
            const cJXAutoRefCount<cIHBWinBtn> box = dialog.Control<cIHBWinBtn>(EdgeBox(row, column));
            if (!box)
                continue;
            cIHBWin* window = box->AsIHBWin();
            if (corner)
            {
                // Boxes are laid edge to edge: with a first box 20 wide at left 10, column 2 spans
                // 50 to 70.
                const int32 left = first.left + column * first.Width();
                const int32 top = first.top + row * first.Height();
                window->SetArea(left, top, left + first.Width(), top + first.Height());
            }
            char caption[32];
            // Column comes first in the caption, so the box in row 1, column 3 reads "3:1". The
            // tick comes from bit 3 of mPattern[1].
            std::snprintf(caption, sizeof caption, "%d:%d", column, row);
            window->SetCaption(cJXString(caption));
            box->SetChecked((mpNetworkLot->mPattern[size_t(row)] >> column) & 1);
        }
    for (int bit = 0; bit < kFlagBits; ++bit)
        if (const cJXAutoRefCount<cIHBWinBtn> box = dialog.Control<cIHBWinBtn>(kFirstFlagBox + uint32(bit)))
            box->SetChecked((mpNetworkLot->mRotationMask >> bit) & 1);
    // Option values count from 1 and the flip mode from 0, so mode 0 selects option 1.
    // ApplyCompatibilities takes the 1 off again.
    if (const cJXAutoRefCount<cIHBWinOptGrp> option = dialog.Control<cIHBWinOptGrp>(kOptionGroup))
        option->SetValue(unsigned(mpNetworkLot->mFlipMode) + 1);
    const std::pair<uint32, int> spinners[] = {{kByteSpinner, mpNetworkLot->mPatternSize},
                                               {kFirstNumberSpinner, int(mpNetworkLot->mMinSlope)},
                                               {kSecondNumberSpinner, int(mpNetworkLot->mMaxSlope)}};
    for (const auto& [id, value] : spinners)
        if (const cJXAutoRefCount<cIHBWinSpinner> spinner = dialog.Control<cIHBWinSpinner>(id))
        {
            spinner->SetValue(value);
            // These are plain numbers, so the money format is switched off.
            spinner->SetSpinnerFlag(cIHBWinSpinner::SpinnerMoneyFormat, false);
        }
    FillList(dialog.Control<cIHBWinGrid>(kZoneGrid), cVQMZoneManager::kZoneTypeName,
             mpNetworkLot->mZoneTypes);
    FillList(dialog.Control<cIHBWinGrid>(kWealthGrid), kWealthName, mpNetworkLot->mWealthTypes);
}

void cVQMWinNetworkLotEditor::ApplyCompatibilities(cVQMLotEditorDialog& dialog)
{
    for (int row = 0; row < kEdgeRows; ++row)
    {
        // Starts empty for each row, so a box that is unticked or missing gives a 0 bit. Ticks in
        // columns 0 and 2 give 1 + 4 = 5.
        uint8 mask = 0;
        for (int column = 0; column < kEdgeRows; ++column)
            if (const cJXAutoRefCount<cIHBWinBtn> box = dialog.Control<cIHBWinBtn>(EdgeBox(row, column));
                box && box->IsChecked())
                mask = uint8(mask | (1 << column));
        mpNetworkLot->mPattern[size_t(row)] = mask;
    }
    // The pattern's period indexes its four rows: a typed value outside 1 to
    // 4 would make the network lot manager read past them.
    if (const cJXAutoRefCount<cIHBWinSpinner> spinner = dialog.Control<cIHBWinSpinner>(kByteSpinner))
        mpNetworkLot->mPatternSize =
            uint8(std::clamp(spinner->GetValue(), 1, int(cVQMNetworkLotConfiguration::kMaxPatternSize)));
    ReadList(dialog.Control<cIHBWinGrid>(kZoneGrid), mpNetworkLot->mZoneTypes);
    ReadList(dialog.Control<cIHBWinGrid>(kWealthGrid), mpNetworkLot->mWealthTypes);
    // Unlike the boxes, a missing spinner keeps the value the configuration already has.
    if (const cJXAutoRefCount<cIHBWinSpinner> spinner = dialog.Control<cIHBWinSpinner>(kFirstNumberSpinner))
        mpNetworkLot->mMinSlope = float(spinner->GetValue());
    if (const cJXAutoRefCount<cIHBWinSpinner> spinner = dialog.Control<cIHBWinSpinner>(kSecondNumberSpinner))
        mpNetworkLot->mMaxSlope = float(spinner->GetValue());
    uint8 flags = 0;
    for (int bit = 0; bit < kFlagBits; ++bit)
        if (const cJXAutoRefCount<cIHBWinBtn> box = dialog.Control<cIHBWinBtn>(kFirstFlagBox + uint32(bit));
            box && box->IsChecked())
            flags = uint8(flags | (1 << bit));
    mpNetworkLot->mRotationMask = flags;
    if (const cJXAutoRefCount<cIHBWinOptGrp> option = dialog.Control<cIHBWinOptGrp>(kOptionGroup))
        mpNetworkLot->mFlipMode = uint8(option->GetValue() - 1);
    // Marks the lot as changed after every OK, even if the values are the same as before.
    SetDataHasChanged(true);
}

void cVQMWinNetworkLotEditor::DoNetworkCompatibilitiesUI()
{
    cVQMLotEditorDialog dialog(kCompatibilitiesLayout, kCompatibilitiesLayout);
    if (!dialog.IsOpen())
        return;
    // Filling only reads the configuration, so leaving the dialog by anything but OK changes
    // nothing.
    FillCompatibilities(dialog);
    if (dialog.Run(this) == kDialogOK)
        ApplyCompatibilities(dialog);
}
