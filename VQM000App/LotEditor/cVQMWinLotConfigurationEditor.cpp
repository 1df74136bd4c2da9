/*
 * Edits one lot configuration in a window: opens or creates it, fits its plan to the canvas,
 * previews it in the city view, saves it and closes. Open either reads the exemplar named by a key
 * or starts a new lot, then sets scale, frame and preview from it. The configuration, the identity
 * of its record and the modified flag change together: saving needs all of them, and an empty
 * identity sends Save through SaveAs. Closing tells the chooser, which drops its reference, so the
 * editor holds itself until it is done.
 */
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/LotEditor/VQMLotEditorWindow.h"
#include "VQM000App/LotEditor/cLotConfigurationEditorWinFileBrowser.h"
#include "VQM000App/LotEditor/cVQMLotBounds.h"
#include "VQM000App/LotEditor/cVQMWinLotChooserBase.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cWLCursor.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <cstring>
#include <string>

// Static, so all editors share the three name maps, which StaticInit fills once from one ini file.
cVQMWinLotConfigurationEditor::FamilyNameMap cVQMWinLotConfigurationEditor::sPropFamilyNameMap;
cVQMWinLotConfigurationEditor::FamilyNameMap cVQMWinLotConfigurationEditor::sBuildingFamilyNameMap;
cVQMWinLotConfigurationEditor::FamilyNameMap cVQMWinLotConfigurationEditor::sFloraFamilyNameMap;
bool cVQMWinLotConfigurationEditor::sbStaticInit = false;

namespace
{
constexpr uint32 kCursorGroup = 0x46A006B0;
// By edit mode 0 to 8.
constexpr uint32 kModeCursors[] = {0x4A5CDC3F, 0x4A5CDC3A, 0x4A5CDC3C, 0x4A5CDC3E, 0x4A5CDC40,
                                   0x4A5CDC3D, 0x4A5CDC3E, 0x4A5CDC3E, 0x4A5CDC3B};
// ShowModeCursor uses one index for this table and for mCursors, so the cursors must be loaded in
// this order. Modes 3, 6 and 7 share an instance, which is why seven cursors serve nine modes.
constexpr uint32 kCursorInstances[] = {0x4A5CDC3A, 0x4A5CDC3B, 0x4A5CDC3C, 0x4A5CDC3D,
                                       0x4A5CDC3E, 0x4A5CDC3F, 0x4A5CDC40};
constexpr uint32 kCloseButton = 0x42B7C353;
constexpr uint32 kBoxButtonsMask = 0xFFFF;
constexpr uint32 kTextureGroupMask = 0xF000;
constexpr int32 kBrowserPlace = 200;
constexpr uint32 kBrowserOwnBuffer = 2;
constexpr uint32 kBrowserWindowFlag = 256;
// The keys whose being held sorts a dialog's list the other way.
constexpr uint32 kDescendingKeys[] = {16, 17};

// Indexed by the result of FixLotConfiguration. Result 0 means no fix was made and has no text.
const char* const kFixReasons[] = {
    nullptr,
    "Reason: The family has changed.",
    "Reason: The family is now empty.",
    "Reason: The footprint has changed.",
    "Reason: The footprint was out of bounds and needs to be fixed.",
    "Reason: The center has changed.",
    "Reason: The retaining walls have changed.",
};

// The sort buttons of the selection dialogs, with their grid and column.
struct GridSortButton
{
    uint32 button;
    // Looked up among the children of the button's parent, so the button and its grid must share
    // that parent.
    uint32 grid;
    int32 column;
};
// DoMessage recognises a sort button by this table and DoDialogBoxGridSort finds its grid and
// column in it, so a further button needs just a row here.
constexpr GridSortButton kGridSortButtons[] = {
    {0x097CEFB2, 0x097CEFB1, 0}, {0x097CEFB3, 0x097CEFB1, 1}, {0x69433011, 0x69433083, 0},
    {0x69433012, 0x69433083, 1}, {0x6987B3FA, 0x6987B3F9, 0}, {0xE9432DD7, 0xE9264E71, 0},
    {0xE9432DD8, 0xE9264E71, 1},
};
// The grid whose names, in column 1, the letter keys scroll through; the first two sort buttons
// belong to it as well.
constexpr uint32 kLetterGrid = 0x097CEFB1;

struct FamilyTable
{
    const char* section;
    cVQMWinLotConfigurationEditor::FamilyNameMap* names;
};

// Called for the entries of an ini section, with the map to fill as the context. The entry's key
// is turned into the numeric family ID, and a repeated ID keeps the value read last.
void AddFamilyName(const cJXString& key, const cJXString& value, void* context)
{
    auto* names = static_cast<cVQMWinLotConfigurationEditor::FamilyNameMap*>(context);
    (*names)[uint32(JXConvertToUintPtrA(key.ToChar()))] = value;
}

std::string TitleText(const cIHBString& text)
{
    return std::string(text.ToChar(), text.Strlen());
}

bool IsHeldDown(cIHBKeyboard* keyboard, uint32 key)
{
    return keyboard && keyboard->IsKeyDownNow(key);
}
} // namespace

cVQMWinLotConfigurationEditor::cVQMWinLotConfigurationEditor() = default;

cVQMWinLotConfigurationEditor::~cVQMWinLotConfigurationEditor()
{
    // Releases the configuration if Shutdown never ran; after a Shutdown the pointer is already
    // null and this changes nothing.
    AdoptLotConfiguration(nullptr);
}

bool cVQMWinLotConfigurationEditor::QueryInterface(uint32 iid, void** out)
{
    // The message filter is a separate base, so it needs its own cast to yield the right address.
    // The reference added here belongs to the caller.
    if (iid == cIHBWinMessageFilter::kIID)
    {
        if (!out)
            return false;
        *out = static_cast<cIHBWinMessageFilter*>(this);
        AddRef();
        return true;
    }
    return cHBWinGen::QueryInterface(iid, out);
}

void cVQMWinLotConfigurationEditor::StaticInit()
{
    // Set before the file is read, so a missing or empty file is tried once and not again for each
    // new editor.
    sbStaticInit = true;
    cJXString path;
    WL::DataDirectory(path);
    path.Append(cJXString("Sys/FamilyNames.ini"));
    ReadFamilyNames(path);
}

void cVQMWinLotConfigurationEditor::ReadFamilyNames(const cJXString& path)
{
    cJXIniFile file(path);
    const FamilyTable tables[] = {{"PropFamilies", &sPropFamilyNameMap},
                                  {"BuildingFamilies", &sBuildingFamilyNameMap},
                                  {"FloraFamilies", &sFloraFamilyNameMap}};
    // Entries are added to what the maps already hold. Reading a second file therefore merges its
    // names in and replaces those with the same ID.
    for (const FamilyTable& table : tables)
        file.EnumEntries(cJXString(table.section), &AddFamilyName, table.names);
}

int cVQMWinLotConfigurationEditor::CompareTextureIDs(uint32 a, uint32 b)
{
    // The bits under 0xF000 decide first. 0x00012000 against 0x00021000 compares 0x2000 with
    // 0x1000 and gives 4096, so the smaller ID comes second. The masked values are at most 0xF000,
    // so the subtraction cannot overflow.
    if ((a & kTextureGroupMask) != (b & kTextureGroupMask))
        return int(a & kTextureGroupMask) - int(b & kTextureGroupMask);
    if (a == b)
        return 0;
    // Whole IDs are compared, not subtracted, because a difference such as 0xFFFFFFFF minus 0 does
    // not fit an int.
    return a > b ? 1 : -1;
}

int cVQMWinLotConfigurationEditor::LotTextureSort(const cIHBWinGrid::CellData* a,
                                                  const cIHBWinGrid::CellData* b)
{
    const auto id = [](const cIHBWinGrid::CellData* cell)
    {
        // Empty and non-text cells count as ID 0, which comes before every other ID in this order.
        if (!cell || cell->mnType != cIHBWinGrid::kCellText || !cell->mpContent)
            return uint32(0);
        return JXAtoUint32HexA(static_cast<const cJXString*>(cell->mpContent)->ToChar());
    };
    return CompareTextureIDs(id(a), id(b));
}

bool cVQMWinLotConfigurationEditor::Init()
{
    if (!sbStaticInit)
        StaticInit();
    if (mbEditorInitialised)
        return true;
    if (!VQMInitLotEditorWindow(*this, kSetUpMessage))
        return false;
    // Set only once the window is set up, so a failed Init can be repeated. Shutdown reads the
    // same flag to know whether there is anything of the editor's own to let go.
    mbEditorInitialised = true;
    if (cIHBFontSys* fonts = JX::FO(); fonts && !mpFont)
    {
        cIHBFont* font = fonts->FontAcquire(cJXString("Arial"), 0, 12, 0, true);
        mpFont = font;
        // mpFont holds its own reference by now, so the one that came with the acquired font is
        // given back.
        if (font)
            font->Release();
    }
    mpLotConfigurationManager = WL::spLotConfigurationManager;
    // Must precede ShowModeCursor, which searches mCursors and would find it empty.
    LoadCursors();
    ShowModeCursor();
    return true;
}

bool cVQMWinLotConfigurationEditor::Shutdown()
{
    if (!mbEditorInitialised)
        return cHBWinGen::Shutdown();
    // Cleared before the chooser is told and the members go, so a nested or repeated Shutdown
    // passes straight to the base class.
    mbEditorInitialised = false;
    NotifyChooserClosed();
    mPreview.ReleaseTools();
    mCursors.clear();
    mpCanvas = nullptr;
    mpCanvasFrame = nullptr;
    mpStatusLine = nullptr;
    mpFont = nullptr;
    mpLotConfigurationManager = nullptr;
    mIdentity.Clear();
    mpSelected = nullptr;
    // Adopting null releases the editor's reference, which leaves the destructor nothing to
    // release.
    AdoptLotConfiguration(nullptr);
    return cHBWinGen::Shutdown();
}

void cVQMWinLotConfigurationEditor::LoadCursors()
{
    if (!mCursors.empty())
        return;
    for (uint32 instance : kCursorInstances)
        mCursors.push_back(std::make_unique<cWLCursor>(kCursorGroup, instance));
}

void cVQMWinLotConfigurationEditor::ShowModeCursor()
{
    // A mode outside 0 to kModeFences keeps the cursor as it is and never becomes an index into
    // kModeCursors.
    if (mEditMode < 0 || mEditMode > kModeFences)
        return;
    const uint32 wanted = kModeCursors[mEditMode];
    // Mode 4, for example, wants 0x4A5CDC40, which is entry 6 of kCursorInstances, so mCursors[6]
    // is shown. A cursor that failed to load leaves the previous one in place.
    for (size_t i = 0; i < mCursors.size(); ++i)
        if (kCursorInstances[i] == wanted && mCursors[i]->GetCursor())
            SetCursor(mCursors[i]->GetCursor(), true);
}

void cVQMWinLotConfigurationEditor::SetEditMode(int mode)
{
    mEditMode = mode;
    ShowModeCursor();
}

// Runs from the set-up message and again from Open. The children are looked up only while their
// pointers are null, so a second run fetches just what the first did not find.
void cVQMWinLotConfigurationEditor::PostInit()
{
    if (!mpCanvas && GetChildAs(kCanvasID, cIHBWinBMP::kIID, mpCanvas.AsPPVoidParam()))
    {
        mpCanvas->AsIHBWin()->SetFlag(tWinFlag(0x200000), true);
        mpCanvas->SetWinBMPFlag(2, true);
        cIHBWin* canvas = mpCanvas->AsIHBWin();
        const cHBBufferColorType colorType{cHBBufferColorType::kColorTypeScreen16, 16};
        cIHBBuffer* buffer = nullptr;
        if (cIHBGraphicSystem* graphics = JX::GS(); graphics && graphics->CreateBuffer(&buffer) && buffer)
        {
            if (canvas->GetW() > 0 && canvas->GetH() > 0)
                buffer->Init(uint32(canvas->GetW()), uint32(canvas->GetH()), colorType);
            mpCanvas->SetBMP(buffer);
            // Gives up the reference from CreateBuffer once the canvas has been handed the buffer.
            buffer->Release();
        }
        // Uses the same colour type as the canvas buffer; the two must change together, or
        // blending would assume another pixel layout.
        InitAlphaSystem(colorType);
    }
    if (!mpCanvasFrame && GetChildAs(kCanvasFrameID, cIHBWinFlatRect::kIID, mpCanvasFrame.AsPPVoidParam()))
        mpCanvasFrame->AsIHBWin()->SetFlag(tWinFlag(0x200000), true);
    if (!mpStatusLine)
        GetChildAs(kStatusLineID, cIHBWinText::kIID, mpStatusLine.AsPPVoidParam());
    mPreview.TakeRoadTool();
}

bool cVQMWinLotConfigurationEditor::DoMessage(cHBMessage& message)
{
    if (message.mType == kSetUpMessage)
    {
        PostInit();
        return true;
    }
    // The close button must not reach the base class, because Close may ask about unsaved changes.
    // The message counts as handled even when the user cancels, and the window stays.
    if (message.mType == cHBMessage::Command && message.mData1 == cHBMessage::kStandardNotification &&
        message.mData2 == kCloseButton)
    {
        Close(true, true);
        return true;
    }
    return cHBWinGen::DoMessage(message);
}

void cVQMWinLotConfigurationEditor::SetChooser(cVQMWinLotChooserBase* chooser)
{
    mpChooser = chooser;
}

void cVQMWinLotConfigurationEditor::NotifyChooserClosed()
{
    // The member is cleared before the call, so a Close followed by Shutdown reports just once.
    // The local reference keeps the chooser alive while it handles the report.
    cJXAutoRefCount<cVQMWinLotChooserBase> chooser = mpChooser;
    mpChooser = nullptr;
    if (chooser)
        chooser->DoLotConfigurationEditorClosed(this);
}

cIVQMLotConfiguration* cVQMWinLotConfigurationEditor::GetLotConfiguration() const
{
    return mpLotConfiguration;
}

void cVQMWinLotConfigurationEditor::AdoptLotConfiguration(cVQMLotConfiguration* configuration)
{
    // The new reference is taken before the old one goes, so adopting the configuration already
    // held does not destroy it.
    if (configuration)
        configuration->AddRef();
    if (mpLotConfiguration)
        mpLotConfiguration->Release();
    mpLotConfiguration = configuration;
    // The selection and a drag in progress refer to the old configuration's objects and must not
    // outlive the change.
    mpSelected = nullptr;
    mbDragging = false;
}

bool cVQMWinLotConfigurationEditor::Open(const cHBPersistResourceKey& key)
{
    // The set-up message may not have arrived yet, and SetLotSize below needs the canvas to work
    // out the scale.
    PostInit();
    if (key.type == 0)
    {
        if (!CreateNewLotConfiguration())
            return false;
    }
    else if (!ReadLotConfigurationExemplar(key) ||
             !GetIdentityInfoForLotConfigurationExemplarKey(key, mIdentity))
        return false;
    SetTitle();
    uint32 width = 0;
    uint32 depth = 0;
    mpLotConfiguration->GetSize(width, depth);
    // Passes the lot's own size back in. With markModified false this does not return early but
    // computes the scale and places the frame, without marking the lot as changed.
    SetLotSize(width, depth, false);
    // SetLotSize removes objects only when the lot shrinks, which it does not here, so objects
    // stored outside the bounds are dropped by this call. Dropping one marks the lot as modified.
    RemoveOutOfBoundsLotConfigurationObjects();
    Prepare3DView();
    GoTo3DView();
    Refresh3DView();
    return true;
}

bool cVQMWinLotConfigurationEditor::StartNewLot()
{
    // An empty identity makes the first Save ask for a file through SaveAs.
    mIdentity.Clear();
    cJXAutoRefCount<cVQMLotConfiguration> lot(new cVQMLotConfiguration);
    lot->Init();
    lot->SetID(0);
    lot->SetName(cJXString("New Lot"));
    lot->SetSize(1, 1);
    lot->SetSlopes(90.0f, 0.0f, 5.0f);
    lot->SetCompatibleWithWater(true);
    // The editor takes its own reference here; the local one ends with this method.
    AdoptLotConfiguration(lot);
    return true;
}

bool cVQMWinLotConfigurationEditor::CreateNewLotConfiguration()
{
    StartNewLot();
    // A new lot counts as modified from the start, so closing it at once still asks whether to
    // save.
    SetDataHasChanged(true);
    return true;
}

bool cVQMWinLotConfigurationEditor::ReadLotConfigurationExemplar(const cHBPersistResourceKey& key)
{
    cIVQMLotConfiguration* read = nullptr;
    if (!mpLotConfigurationManager || !mpLotConfigurationManager->ReadLotConfiguration(key, read) || !read)
        return false;
    // The holder takes a reference before the one from the read is released. The object thus lives
    // until the method returns, and longer only if it is adopted.
    cJXAutoRefCount<cIVQMLotConfiguration> held(read);
    read->Release();
    auto* lot = dynamic_cast<cVQMLotConfiguration*>(read);
    // The editor works on the concrete class, so another implementation of the interface is turned
    // down and freed by the holder.
    if (!lot)
        return false;
    AdoptLotConfiguration(lot);
    // Runs after the adoption, so the title and the message box caption already carry this lot's
    // name.
    const int reason = mpLotConfigurationManager->FixLotConfiguration(lot);
    if (reason != 0)
    {
        // The repaired lot differs from its file, so it is marked as needing a save.
        SetDataHasChanged(true);
        std::string text = "This lot has components that have changed since the last edit.";
        // Reasons 1 to 6 add their sentence: 3 adds that the footprint has changed. Other non-zero
        // results show the general text alone.
        if (reason > 0 && reason < int(std::size(kFixReasons)))
            text += std::string("\n\n") + kFixReasons[reason];
        MessageBoxA(cJXString(text.c_str()), kBoxAcknowledge);
    }
    return true;
}

bool cVQMWinLotConfigurationEditor::GetIdentityInfoForLotConfigurationExemplarKey(
    const cHBPersistResourceKey& key, cVQMLotConfigurationIdentityInfo& info)
{
    return info.FromKey(WL::RM(), key);
}

bool cVQMWinLotConfigurationEditor::GetIdentityInfoForLotConfigurationExemplarPath(
    const cJXString& path, cVQMLotConfigurationIdentityInfo& info)
{
    return info.FromPath(WL::RM(), path);
}

bool cVQMWinLotConfigurationEditor::GetIdentityInfoForLotConfigurationType(
    uint32 id, cVQMLotConfigurationIdentityInfo& info)
{
    cIVQMLotConfiguration* lot =
        mpLotConfigurationManager ? mpLotConfigurationManager->GetLotConfiguration(id) : nullptr;
    if (!lot)
        return false;
    // Uses the group that IdentityFromSelection also demands, so looking up a lot by ID and
    // picking its file lead to the same kind of key.
    return GetIdentityInfoForLotConfigurationExemplarKey(
        {cVQMLotConfigurationIdentityInfo::kExemplarType, ExemplarGroup(), lot->GetID()}, info);
}

void cVQMWinLotConfigurationEditor::SetTitle()
{
    cJXString name;
    if (mpLotConfiguration)
        mpLotConfiguration->GetName(name);
    // A modified lot named Corner Shop gives "Lot Editor -- Corner Shop *".
    std::string title = "Lot Editor -- " + TitleText(name);
    if (mbModified)
        title += " *";
    SetCaption(cJXString(title.c_str()));
    InvalidateSelfAndParents();
}

void cVQMWinLotConfigurationEditor::SetDataHasChanged(bool changed)
{
    // The title is rebuilt with every change of the flag here, so its star matches the state.
    mbModified = changed;
    SetTitle();
}

void cVQMWinLotConfigurationEditor::MarkModified()
{
    SetDataHasChanged(true);
}

// Built afresh from the current size and scale, so there is no stored plan to keep up to date.
// Without a configuration it describes a lot of 1 by 1.
cVQMLotPlan cVQMWinLotConfigurationEditor::Plan() const
{
    uint32 width = 1;
    uint32 depth = 1;
    if (mpLotConfiguration)
        mpLotConfiguration->GetSize(width, depth);
    return cVQMLotPlan(width, depth, mScale);
}

void cVQMWinLotConfigurationEditor::SetLotSize(uint32 width, uint32 depth, bool markModified)
{
    if (!mpLotConfiguration)
        return;
    uint32 oldWidth = 0;
    uint32 oldDepth = 0;
    mpLotConfiguration->GetSize(oldWidth, oldDepth);
    const bool unchanged = width == oldWidth && depth == oldDepth;
    // Stops a resize to the same size from marking the lot. Open passes markModified as false and
    // relies on getting past this line.
    if (markModified && unchanged)
        return;
    const bool shrinks = width < oldWidth || depth < oldDepth;
    // The size is stored in bytes, so it is capped first: a width of 300 becomes 255, where the
    // bare cast would give 44.
    mpLotConfiguration->SetSize(uint8(std::min<uint32>(width, 255)), uint8(std::min<uint32>(depth, 255)));
    // Comes after SetSize, because the bounds are taken from the configuration. Going from 4 by 4
    // to 6 by 2 counts as shrinking, since one side got smaller.
    if (shrinks)
        RemoveOutOfBoundsLotConfigurationObjects();
    if (mpCanvas)
    {
        cIHBWin* canvas = mpCanvas->AsIHBWin();
        // Must be set before PlaceFrame, which gets its measurements from Plan and so from mScale.
        mScale = cVQMLotPlan::ScaleFor(width, depth, canvas->GetW(), canvas->GetH());
    }
    PlaceFrame();
    if (markModified && !unchanged)
        SetDataHasChanged(true);
    Redraw();
}

void cVQMWinLotConfigurationEditor::PlaceFrame()
{
    if (!mpCanvasFrame || !mpCanvas)
        return;
    cIHBWin* frame = mpCanvasFrame->AsIHBWin();
    const cVQMLotPlan plan = Plan();
    const int32 left = frame->GetL();
    const int32 top = frame->GetT();
    // The gap between the frame's left edge and the canvas is repeated on all sides. With the
    // frame at 10, the canvas at 14 and a plan 200 wide, the margin is 4 and the right edge lands
    // at 218 plus kFramePixels.
    const int32 margin = mpCanvas->AsIHBWin()->GetL() - left;
    frame->SetArea(left, top, left + plan.Right() + 2 * margin + cVQMLotPlan::kFramePixels,
                   top + plan.Bottom() + 2 * margin + cVQMLotPlan::kFramePixels);
}

uint32 cVQMWinLotConfigurationEditor::RemoveOutOfBoundsLotConfigurationObjects()
{
    if (!mpLotConfiguration)
        return 0;
    const uint32 removed = cVQMLotBounds(*mpLotConfiguration).RemoveOutside(*mpLotConfiguration);
    if (removed != 0)
    {
        // The selected object may be among those removed, so the selection and the drag end rather
        // than refer to something that is gone.
        mpSelected = nullptr;
        mbDragging = false;
        SetDataHasChanged(true);
    }
    return removed;
}

bool cVQMWinLotConfigurationEditor::IsObjectWithinLotBounds(const cVQMLotConfigurationObject& object,
                                                            bool wholeFootprint) const
{
    return !mpLotConfiguration || cVQMLotBounds(*mpLotConfiguration).Contains(object, wholeFootprint);
}

void cVQMWinLotConfigurationEditor::MoveObjectToWithinLotBounds(cVQMLotConfigurationObject& object,
                                                                bool wholeFootprint)
{
    if (mpLotConfiguration)
        cVQMLotBounds(*mpLotConfiguration).MoveInside(object, wholeFootprint);
}

bool cVQMWinLotConfigurationEditor::VerifyObjectsAreWithinLotBounds(bool wholeFootprint, bool ask)
{
    if (!mpLotConfiguration)
        return true;
    for (const cVQMLotConfigurationObject& object : mpLotConfiguration->GetLotConfigurationObjectArray())
    {
        // Only buildings, props and flora are held to the bounds here; objects of other kinds are
        // passed over.
        const bool checked = object.mKind == cVQMLotConfigurationObject::kBuilding ||
                             object.mKind == cVQMLotConfigurationObject::kProp ||
                             object.mKind == cVQMLotConfigurationObject::kFlora;
        if (!checked || IsObjectWithinLotBounds(object, wholeFootprint))
            continue;
        if (!ask)
            return false;
        // The first object outside settles the result. One question covers all such objects, and
        // accepting it returns true with the lot unchanged.
        return MessageBoxA(
                   cJXString("One or more lot objects don't fit within the lot bounds. Do you want to "
                             "continue or cancel?"),
                   kBoxAcceptCancel) == kAnswerAccept;
    }
    return true;
}

int64 cVQMWinLotConfigurationEditor::MessageBoxA(const cJXString& text, uint32 style)
{
    cJXString caption;
    if (mpLotConfiguration)
        mpLotConfiguration->GetName(caption);
    cIHBWinMgr* windows = GetWindowManager();
    // Uses the lot's name as caption and keeps the low 16 bits of the style. Without a window
    // manager the result is -1, so callers must treat an answer they do not expect as a refusal.
    return windows ? windows->HBMsgBox(text, caption, style & kBoxButtonsMask, true, 0) : -1;
}

void cVQMWinLotConfigurationEditor::DoShowHelpUI(int)
{
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBMsgBox(
            cJXString("Click to select and drag objects; right-click for menus; arrow keys move, "
                      "Page Up turns, Delete removes, Control-S saves."),
            cJXString("Help System"), kBoxAcknowledge, true, 0);
}

void cVQMWinLotConfigurationEditor::GetDefaultPath(cJXString& path)
{
    WL::DataDirectory(path);
    path.Append(cJXString("Exemplar/Lot Templates/"));
}

bool cVQMWinLotConfigurationEditor::WriteLotData()
{
    // The chain stops at the first missing part. A lot that was never saved has an empty identity,
    // so it cannot be written until SaveAs has supplied a segment and key.
    return mpLotConfigurationManager && mpLotConfiguration && mIdentity.mpSegment &&
           mpLotConfigurationManager->WriteLotConfiguration(mIdentity.mKey, mpLotConfiguration,
                                                            mIdentity.mpSegment);
}

void cVQMWinLotConfigurationEditor::ReloadSavedLotConfiguration(const cHBPersistResourceKey& key)
{
    // With no city loaded the file is still saved; there is just no city manager to hand the new
    // version to.
    if (WL::City())
        if (cIVQMLotConfigurationManager* manager = WL::City()->GetLotConfigurationManager())
            manager->AddLotConfiguration(key);
}

bool cVQMWinLotConfigurationEditor::Save(bool showSavedMessage, bool showErrors)
{
    // SaveAs fills in the identity and calls Save again, which then runs the checks and the write
    // below.
    if (mIdentity.IsEmpty())
        return SaveAs(false, showSavedMessage, showErrors);
    // Cancelling the question ends the save without an error message, as the user made that
    // choice.
    if (!VerifyObjectsAreWithinLotBounds(true, true))
        return false;
    if (!mpLotConfigurationManager || !WriteLotData())
    {
        if (showErrors)
            MessageBoxA(cJXString("Error saving lot configuration."), kBoxAcknowledge);
        return false;
    }
    // The flag is cleared only after a successful write, so a failed save still makes Close ask.
    SetDataHasChanged(false);
    ReloadSavedLotConfiguration(mIdentity.mKey);
    if (showSavedMessage)
        MessageBoxA(cJXString("Lot configuration saved."), kBoxAcknowledge);
    return true;
}

bool cVQMWinLotConfigurationEditor::IdentityFromSelection(const cJXString& path,
                                                          cVQMLotConfigurationIdentityInfo& identity)
{
    // A record keyed otherwise would be saved where the game never looks
    // for this editor's lots.
    return GetIdentityInfoForLotConfigurationExemplarPath(path, identity) &&
           identity.mKey.type == cVQMLotConfigurationIdentityInfo::kExemplarType &&
           identity.mKey.group == ExemplarGroup();
}

// Shows the browser as a modal child and returns true only when the chosen file gave a usable
// identity. Once the browser has been added, every outcome runs through the clean-up at the end.
bool cVQMWinLotConfigurationEditor::ChooseSaveFile(cVQMLotConfigurationIdentityInfo& identity)
{
    cJXAutoRefCount<cLotConfigurationEditorWinFileBrowser> browser(new cLotConfigurationEditorWinFileBrowser);
    if (!ChildAdd(browser))
        return false;
    browser->SetArea(kBrowserPlace, kBrowserPlace, kBrowserPlace + browser->GetW(),
                     kBrowserPlace + browser->GetH());
    browser->SetFlag(tWinFlag(kBrowserWindowFlag), true);
    // The qualified name picks the file browser's own flags; the unqualified call above sets a
    // window flag.
    browser->cHBWinFileBrowser::SetFlag(int(kBrowserOwnBuffer));
    cJXString folder;
    // A lot that was never saved starts in the template folder, any other in the folder of its
    // present file.
    if (mIdentity.IsEmpty())
        GetDefaultPath(folder);
    else
        cJXFile::GetPathDirectory(mIdentity.mFilePath, folder);
    browser->SetCurrentDirectoryLocation(folder);
    // Comes after SetArea, so the fixed place serves when there is no location saver.
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->RestoreWindowLocation(browser, true);
    cIHBWinMgr* windows = GetWindowManager();
    bool chosen = false;
    // A zero result leaves chosen false and shows no message, so SaveAs simply stops.
    if (windows && windows->DoModalWin(browser) != 0)
    {
        cIHBWinFileBrowser::Selection selection;
        // The tests run from no selection, through a folder or missing path, to a file without a
        // fitting record. The first that fails picks the message, and the last one also sets
        // chosen.
        if (!browser->GetSelection(selection))
            MessageBoxA(cJXString("Unknown error in file selection."), kBoxAcknowledge);
        else if (selection.mnType != cIHBWinFileBrowser::kSelectionFile || !selection.mpFullPath)
            MessageBoxA(cJXString("You must select a file."), kBoxAcknowledge);
        else if (!(chosen = IdentityFromSelection(cJXString(*selection.mpFullPath), identity)))
            MessageBoxA(cJXString("The file you selected was somehow invalid."), kBoxAcknowledge);
    }
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->SaveWindowLocation(browser);
    if (windows)
    {
        windows->DestroyWindow(browser);
        // The dialog had the focus, so it is handed back to the editor after the dialog is
        // destroyed.
        windows->HBSetFocus(this);
    }
    else
        ChildDelete(browser);
    return chosen;
}

void cVQMWinLotConfigurationEditor::NoteSavedAs()
{
    // An ID the manager does not know yet is registered, and one it knows is left alone. The
    // chooser's list is then refilled to show the result.
    if (mpLotConfigurationManager &&
        !mpLotConfigurationManager->GetLotConfiguration(mpLotConfiguration->GetID()))
        mpLotConfigurationManager->AddLotConfiguration(mpLotConfiguration, true);
    if (mpChooser)
        mpChooser->SetupLotConfigurationList();
}

bool cVQMWinLotConfigurationEditor::SaveAs(bool saveACopy, bool showSavedMessage, bool showErrors)
{
    if (!mpLotConfiguration)
        return false;
    cVQMLotConfigurationIdentityInfo chosen;
    if (!ChooseSaveFile(chosen))
        return false;
    // Kept so that a failed save or a saved copy can be undone below. Save writes under mIdentity
    // and with the lot's current ID, so both have to be changed before it runs.
    cVQMLotConfigurationIdentityInfo previous = mIdentity;
    const uint32 previousID = mpLotConfiguration->GetID();
    const bool wasModified = mbModified;
    mIdentity = chosen;
    // The record's instance becomes the lot's ID: a key with instance 0x1234 saves the lot as
    // 0x1234.
    mpLotConfiguration->SetID(chosen.mKey.instance);
    const bool saved = Save(showSavedMessage, showErrors);
    if (saved)
    {
        NoteSavedAs();
        if (!saveACopy)
            return true;
    }
    // Reached by a failed save and by a saved copy. In both cases the editor goes on with the file
    // and ID it had before.
    mIdentity = previous;
    mpLotConfiguration->SetID(previousID);
    if (!saved)
        SetDataHasChanged(wasModified);
    return saved;
}

bool cVQMWinLotConfigurationEditor::Close(bool askToSave, bool save)
{
    // Unmodified lots close without a question. With askToSave false and save true, a modified lot
    // is saved without asking, and a failed save keeps the window open.
    if (askToSave && mbModified)
    {
        const int64 answer =
            MessageBoxA(cJXString("Do you want to save this lot configuration?"), kBoxYesNoCancel);
        // Cancel, or no answer because there is no window manager, keeps the editor open. No goes
        // on to close and gives up the changes.
        if (answer != kAnswerYes && answer != kAnswerNo)
            return false;
        // Yes saves: the question is asked only to save.
        if (answer == kAnswerYes && !Save(false, true))
            return false;
    }
    else if (save && mbModified && !Save(false, true))
        return false;
    // The chooser's Shutdown closes editors this way. Nobody is asked, so the log entry with the
    // lot's name is the one trace of the lost edits.
    if (!askToSave && !save && mbModified)
    {
        cJXString name;
        if (mpLotConfiguration)
            mpLotConfiguration->GetName(name);
        VQMAppLogNote("Lot editor closed with unsaved changes, discarded", name);
    }
    // The chooser drops its reference in NotifyChooserClosed and the parent drops the window in
    // ChildDelete. Without this reference the editor could be destroyed while the method still
    // uses it.
    cJXAutoRefCount<cVQMWinLotConfigurationEditor> self(this);
    NotifyChooserClosed();
    if (cIHBWin* parent = GetParentWin())
        parent->ChildDelete(this);
    return true;
}

void cVQMWinLotConfigurationEditor::Prepare3DView()
{
    mPreview.Prepare(mSlope);
}

void cVQMWinLotConfigurationEditor::GoTo3DView()
{
    cVQMLotPreview::LookAtLot(mpLotConfiguration);
}

void cVQMWinLotConfigurationEditor::Refresh3DView()
{
    mPreview.Refresh(mpLotConfiguration, mSlope, mLotCondition, mPreviewBuilding);
}

// Receives the messages of the selection dialogs before they do. True means the message was used
// up here; false leaves it to the dialog.
bool cVQMWinLotConfigurationEditor::DoMessage(cIHBWin* dialog, cHBMessage& message)
{
    if (message.mType == cHBMessage::Command && message.mData1 == cHBMessage::kStandardNotification)
        for (const GridSortButton& button : kGridSortButtons)
            if (message.mData2 == button.button)
            {
                DoDialogBoxGridSort(button.button);
                return true;
            }
    if (message.mType == cHBMessage::KeyDown && message.KeyCode() >= 'A' && message.KeyCode() <= 'Z')
        return DoDialogBoxScrollToLetter(dialog, char(message.KeyCode()));
    return false;
}

void cVQMWinLotConfigurationEditor::DoDialogBoxGridSort(uint32 controlID)
{
    for (const GridSortButton& button : kGridSortButtons)
    {
        if (button.button != controlID || !WL::spView3DWin)
            continue;
        // The button is searched for in the whole city view window, but the grid only under the
        // button's parent, so the dialog that was clicked gets sorted.
        cIHBWin* pressed = WL::spView3DWin->GetChildWindowFromIDRecursive(controlID);
        cIHBWin* holder = pressed ? pressed->GetParentWin() : nullptr;
        cJXAutoRefCount<cIHBWinGrid> grid;
        if (!holder || !holder->GetChildAs(button.grid, cIHBWinGrid::kIID, grid.AsPPVoidParam()))
            return;
        cIHBKeyboard* keyboard = GetKeyboard();
        bool descending = false;
        // Either Shift or Control is enough, as in the chooser's list.
        for (uint32 key : kDescendingKeys)
            descending = descending || IsHeldDown(keyboard, key);
        grid->SortColumn(button.column, descending ? 1 : 0, true, nullptr);
        return;
    }
}

bool cVQMWinLotConfigurationEditor::DoDialogBoxScrollToLetter(cIHBWin* dialog, char letter)
{
    cJXAutoRefCount<cIHBWinGrid> grid;
    // A dialog without this grid gets the key back for its own use.
    if (!dialog || !dialog->GetChildAs(kLetterGrid, cIHBWinGrid::kIID, grid.AsPPVoidParam()))
        return false;
    cJXRect used;
    // An empty grid still counts as handling the key; there is just no row to scroll to.
    if (!grid->GetCellUsedRange(used))
        return true;
    for (int32 row = used.top; row <= used.bottom; ++row)
    {
        cJXString name;
        // Key codes are capitals and the comparison is exact, so M finds Maple but not maple. The
        // first match from the top wins, and empty names are skipped before their first character
        // is read.
        if (grid->GetCellTextValue(1, row, name) && name.Strlen() != 0 && name.ToChar()[0] == letter)
        {
            grid->ScrollToRow(row);
            break;
        }
    }
    return true;
}
