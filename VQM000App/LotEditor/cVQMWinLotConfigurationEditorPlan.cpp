// The editor's canvas: drawing the plan, hit testing, the mouse and keys,
// and the operations on the lot's objects, fences and foundation.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBKeyboard.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQM000App/LotEditor/cVQMLotBounds.h"
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"
#include "VQM000App/LotEditor/cVQMLotObjectEdits.h"
#include "VQM000App/LotEditor/cVQMLotPlanPainter.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using tObject = cVQMLotConfigurationObject;

constexpr uint32 kKeyBackspace = 8;
constexpr uint32 kKeyEscape = 27;
constexpr uint32 kKeySpace = 32;
constexpr uint32 kKeyPageUp = 33;
constexpr uint32 kKeyPageDown = 34;
constexpr uint32 kKeyHome = 36;
constexpr uint32 kKeyLeft = 37;
constexpr uint32 kKeyUp = 38;
constexpr uint32 kKeyRight = 39;
constexpr uint32 kKeyDown = 40;
constexpr uint32 kKeyDelete = 46;
constexpr uint32 kKeyF1 = 112;
// Network nodes start as road nodes with no minimal and a north maximal edge.
constexpr uint32 kNewNodeMaximalEdges = 0x02000000;
constexpr uint8 kNewNodeRotation = 2;
constexpr float kSquareHalfSide = 8.0f;
// The foundation dialog shares the retaining-wall dialog's layout.
constexpr uint32 kFoundationLayout = 0xE9263D4E;
constexpr uint32 kFoundationWindow = 0xA9264C0E;
constexpr uint32 kFoundationGrid = 0xE9264E71;

const char* const kTypeNames[] = {"Building",           "Prop",   "Texture",
                                  "Foundation",         "Flora",  "Water constraint",
                                  "Terrain constraint", "Network"};

bool IsDraggable(uint8 kind)
{
    return kind == tObject::kBuilding || kind == tObject::kProp || kind == tObject::kLotTexture ||
           kind == tObject::kFlora || kind == tObject::kNetworkNode;
}

bool IsDuplicable(uint8 kind)
{
    return kind == tObject::kBuilding || kind == tObject::kProp || kind == tObject::kLotTexture ||
           kind == tObject::kFlora;
}

uint32 NewObjectID()
{
    uint32 id = 0;
    if (cIHBCOM* registry = ZADID())
        registry->CreateGuid(&id);
    return id;
}

cJXString Format(const char* format, int value, const char* text)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value, text);
    return cJXString(line);
}
} // namespace

int cVQMWinLotConfigurationEditor::IndexOf(const cVQMLotConfigurationObject* object) const
{
    if (!mpLotConfiguration || !object)
        return 0;
    const std::vector<tObject>& objects = mpLotConfiguration->GetLotConfigurationObjectArray();
    return objects.empty() ? 0 : int(object - objects.data());
}

std::vector<cJXString> cVQMWinLotConfigurationEditor::MenuRows(std::initializer_list<const char*> texts)
{
    std::vector<cJXString> rows;
    for (const char* text : texts)
        rows.emplace_back(text);
    return rows;
}

void cVQMWinLotConfigurationEditor::DrawCurrentLotConfiguration()
{
    if (!mpCanvas || !mpLotConfiguration)
        return;
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (!mpCanvas->GetBMP(cIHBBuffer::kIID, buffer.AsPPVoidParam()) || !buffer || buffer->Width() == 0)
        return;
    cVQMLotPlanPainter painter(this, Plan(), mpFont);
    cJXRect area = painter.Paint(buffer, *mpLotConfiguration, mpSelected);
    mpCanvas->SetImageArea(area);
    mpCanvas->AsIHBWin()->InvalidateSelf();
}

void cVQMWinLotConfigurationEditor::Redraw()
{
    DrawCurrentLotConfiguration();
    InvalidateSelfAndParents();
}

int cVQMWinLotConfigurationEditor::PopupMenu(int32 x, int32 y, const std::vector<cJXString>& rows)
{
    if (mpCanvas)
        mpCanvas->AsIHBWin()->WindowToWindowCoordinates(this, x, y);
    const int chosen = VQMDoPopupStringListMenu(this, x, y, rows, nullptr, 0);
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBSetFocus(this);
    return chosen;
}

int cVQMWinLotConfigurationEditor::DoHitTest(int32 x, int32 y, uint32 modifiers,
                                             cVQMLotConfigurationObject*& object)
{
    object = nullptr;
    if (!mpLotConfiguration)
        return cVQMLotPlan::kHitNothing;
    const cVQMLotPlan plan = Plan();
    const bool control = (modifiers & cHBMessage::kControl) != 0;
    if (!control && mpSelected && plan.ObjectContains(*mpSelected, x, y))
    {
        object = mpSelected;
        return cVQMLotPlan::kHitFirstObject + IndexOf(mpSelected);
    }
    std::vector<tObject>& objects = mpLotConfiguration->GetLotConfigurationObjectArray();
    std::vector<int> under;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].mKind != tObject::kFoundation && plan.ObjectContains(objects[i], x, y))
            under.push_back(int(i));
    if (under.empty())
        return plan.HitWithoutObjects(x, y);
    int chosen = under.front();
    if (control && under.size() > 1)
    {
        std::vector<cJXString> rows;
        for (int index : under)
        {
            const uint8 kind = objects[size_t(index)].mKind;
            rows.push_back(
                Format("%d: %s", index, kind < std::size(kTypeNames) ? kTypeNames[kind] : "Unknown"));
        }
        const int row = PopupMenu(x, y, rows);
        if (row < 0 || size_t(row) >= under.size())
            return cVQMLotPlan::kHitNothing;
        chosen = under[size_t(row)];
    }
    object = &objects[size_t(chosen)];
    return cVQMLotPlan::kHitFirstObject + chosen;
}

bool cVQMWinLotConfigurationEditor::IsOnCanvas(int32 x, int32 y) const
{
    if (!mpCanvas)
        return false;
    cIHBWin* canvas = mpCanvas->AsIHBWin();
    return x >= 0 && x < canvas->GetW() && y >= 0 && y < canvas->GetH();
}

bool cVQMWinLotConfigurationEditor::ToCanvas(int32& x, int32& y)
{
    if (!mpCanvas)
        return false;
    WindowToWindowCoordinates(mpCanvas->AsIHBWin(), x, y);
    return IsOnCanvas(x, y);
}

bool cVQMWinLotConfigurationEditor::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    int32 cx = x;
    int32 cy = y;
    if (ToCanvas(cx, cy))
        DoEditMouseDownL(cx, cy, modifiers);
    else
        cHBWinGen::HBOnMouseDownL(x, y, modifiers);
    return true;
}

bool cVQMWinLotConfigurationEditor::HBOnMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    int32 cx = x;
    int32 cy = y;
    if (ToCanvas(cx, cy))
        DoEditMouseDownR(cx, cy, modifiers);
    else
        DoOutsideAreaMenu(cx, cy);
    return true;
}

bool cVQMWinLotConfigurationEditor::HBOnMouseUpL(int32 x, int32 y, uint32 modifiers)
{
    int32 cx = x;
    int32 cy = y;
    if (GetDragMode() == kSizeNone && ToCanvas(cx, cy))
        EndDrag();
    else
        cHBWinGen::HBOnMouseUpL(x, y, modifiers);
    return true;
}

bool cVQMWinLotConfigurationEditor::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    int32 cx = x;
    int32 cy = y;
    if (GetDragMode() == kSizeNone && ToCanvas(cx, cy))
        DoEditMouseMove(cx, cy);
    else
        cHBWinGen::HBOnMouseMove(x, y, modifiers);
    return true;
}

void cVQMWinLotConfigurationEditor::EndDrag()
{
    if (!mbDragging)
        return;
    mbDragging = false;
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBReleaseCapture(this);
}

void cVQMWinLotConfigurationEditor::DoEditMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    cVQMLotConfigurationObject* object = nullptr;
    const int hit = DoHitTest(x, y, modifiers, object);
    const bool placing = mEditMode != kModeNone;
    if (hit >= cVQMLotPlan::kHitFirstObject && object)
    {
        if (placing)
        {
            AddNewLotConfigurationObject(x, y);
            return;
        }
        SetSelectedLotConfigurationObject(object);
        if (!(modifiers & cHBMessage::kControl) && IsDraggable(object->mKind))
        {
            mbDragging = true;
            if (cIHBWinMgr* windows = GetWindowManager())
                windows->HBSetCapture(this);
            mGrab[0] = float(x) * mScale - object->mPosition[0];
            mGrab[1] = float(y) * mScale - object->mPosition[2];
        }
        Redraw();
        return;
    }
    switch (hit)
    {
    case cVQMLotPlan::kHitLot:
        if (placing)
            AddNewLotConfigurationObject(x, y);
        else
        {
            SetSelectedLotConfigurationObject(nullptr);
            Redraw();
        }
        break;
    case cVQMLotPlan::kHitFoundationStrip:
        if (!placing)
        {
            DoSetFoundationUI(LotFoundationIsPresent(), nullptr);
            SetSelectedLotConfigurationObject(nullptr);
        }
        break;
    case cVQMLotPlan::kHitFenceLine:
        if (mEditMode == kModeFences)
            ToggleFence(x, y);
        else if (!placing)
        {
            SetSelectedLotConfigurationObject(nullptr);
            Redraw();
        }
        break;
    default:
        SetSelectedLotConfigurationObject(nullptr);
        Redraw();
        break;
    }
}

void cVQMWinLotConfigurationEditor::DoEditMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    if (mEditMode != kModeNone)
        return;
    cVQMLotConfigurationObject* object = nullptr;
    const int hit = DoHitTest(x, y, modifiers, object);
    if (hit >= cVQMLotPlan::kHitFirstObject && object)
        DoLotConfigurationObjectMenu(x, y, object);
    else if (hit == cVQMLotPlan::kHitFoundationStrip)
        DoLotFoundationMenu(x, y);
    else if (hit == cVQMLotPlan::kHitFenceLine)
        DoFenceMenu(x, y);
    else
        DoEditAreaMenu(x, y);
}

void cVQMWinLotConfigurationEditor::DoEditMouseMove(int32 x, int32 y)
{
    cIHBWinMgr* windows = GetWindowManager();
    if (mbDragging && mpSelected && windows && windows->HBGetCapture() == this)
        MoveObject(*mpSelected, float(x) * mScale - mGrab[0], float(y) * mScale - mGrab[1]);
    if (!mpStatusLine)
        return;
    char line[160];
    std::snprintf(line, sizeof line, "%08x: Pixel: (%d,%d) World: (%.1f,%.1f)",
                  mpSelected ? mpSelected->mObjectInstance : 0u, x, y, double(float(x) * mScale),
                  double(float(y) * mScale));
    mpStatusLine->SetCaption(cJXString(line));
}

bool cVQMWinLotConfigurationEditor::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    cIHBWinMgr* windows = GetWindowManager();
    if (windows && windows->HBGetCapture() == this)
        return true;
    mbDragging = false;
    const bool shift = (modifiers & cHBMessage::kShift) != 0;
    const bool control = (modifiers & cHBMessage::kControl) != 0;
    const bool alt = (modifiers & cHBMessage::kAlt) != 0;
    switch (key)
    {
    case kKeyEscape:
        SetEditMode(kModeNone);
        return true;
    case 'B':
        DoAddNewBuilding();
        return true;
    case 'C':
        CycleLotCondition();
        return true;
    case 'R':
        Refresh3DView();
        return true;
    case 'F':
        if (shift || control)
        {
            if (mEditMode != kModeFences)
                SetEditMode(kModeFences);
        }
        else
            DoAddNewFlora();
        return true;
    case 'G':
        GoTo3DView();
        return true;
    case 'P':
        // Shift lists single props alone, Control families alone.
        DoAddNewProp(!shift, shift || !control);
        return true;
    case 'S':
        if (control)
        {
            if (shift)
                SaveAs(false, true, true);
            else if (alt)
                SaveAs(true, true, true);
            else
                Save(true, true);
        }
        return true;
    case 'T':
        DoAddNewLotBaseTexture();
        return true;
    case kKeyF1:
        DoShowHelpUI(0);
        return true;
    default:
        if (mpSelected)
            HandleObjectKey(key, modifiers);
        return true;
    }
}

bool cVQMWinLotConfigurationEditor::HandleObjectKey(uint32 key, uint32 modifiers)
{
    cVQMLotConfigurationObject& object = *mpSelected;
    switch (key)
    {
    case kKeyBackspace:
    case kKeyDelete:
        DeleteLotConfigurationObject(&object, true);
        return true;
    case kKeyPageUp:
    case kKeyPageDown:
        RotateObject(object);
        return true;
    case kKeyHome:
        if (object.mPosition[1] != 0.0f)
        {
            object.mPosition[1] = 0.0f;
            MarkModified();
            Redraw();
        }
        return true;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        MoveObject(object, key, modifiers);
        return true;
    case 'D':
        if (modifiers & cHBMessage::kControl)
            DuplicateObject(object);
        return true;
    case 'M':
        MirrorObject(object);
        return true;
    case 'N':
        CycleSelectedObject();
        return true;
    default:
        return false;
    }
}

void cVQMWinLotConfigurationEditor::AddNewLotConfigurationObject(int32 x, int32 y)
{
    if (!mpLotConfiguration || mEditMode <= kModeNone || mEditMode >= kModeFences)
        return;
    tObject object;
    object.mObjectInstance = NewObjectID();
    object.mPosition[0] = float(x) * mScale;
    object.mPosition[2] = float(y) * mScale;
    object.mIDs = mIDsToPlace;
    switch (mEditMode)
    {
    case kModeBuildings:
        object.mKind = tObject::kBuilding;
        break;
    case kModeProps:
        object.mKind = tObject::kProp;
        break;
    case kModeFlora:
        object.mKind = tObject::kFlora;
        break;
    case kModeLotTextures:
        object.mKind = tObject::kLotTexture;
        break;
    case kModeNetworkNodes:
        object.mKind = tObject::kNetworkNode;
        object.mOrientation = kNewNodeRotation;
        object.mIDs = {0, 0, kNewNodeMaximalEdges};
        break;
    case kModeWaterConstraints:
        object.mKind = tObject::kWaterConstraint;
        break;
    default:
        object.mKind = tObject::kLandConstraint;
        break;
    }
    const bool listed = mEditMode == kModeBuildings || mEditMode == kModeProps || mEditMode == kModeFlora ||
                        mEditMode == kModeLotTextures;
    if (listed && object.mIDs.empty())
        return;
    cVQMLotObjectEdits::FitFootprint(object, mpLotConfigurationManager, 2.0f * kSquareHalfSide);
    MoveObjectToWithinLotBounds(object, object.mKind != tObject::kFlora);
    std::vector<tObject>& objects = mpLotConfiguration->GetLotConfigurationObjectArray();
    mpSelected = nullptr;
    if (object.mKind == tObject::kLotTexture)
    {
        objects.push_back(object);
        SetSelectedLotConfigurationObject(&objects.back());
    }
    else
    {
        objects.insert(objects.begin(), object);
        SetSelectedLotConfigurationObject(&objects.front());
    }
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::SetSelectedLotConfigurationObject(cVQMLotConfigurationObject* object)
{
    if (object == mpSelected)
        return;
    EndDrag();
    mpSelected = object;
}

void cVQMWinLotConfigurationEditor::MoveObject(cVQMLotConfigurationObject& object, uint32 key,
                                               uint32 modifiers)
{
    const float step = cVQMLotObjectEdits::ArrowStep(modifiers);
    cIHBKeyboard* keyboard = GetKeyboard();
    const bool raising = keyboard && keyboard->IsKeyDownNow(kKeySpace) && (key == kKeyUp || key == kKeyDown);
    if (raising)
    {
        if (object.mKind != tObject::kProp)
            return;
        object.mPosition[1] += key == kKeyUp ? step : -step;
    }
    else
        cVQMLotObjectEdits::Translate(object,
                                      key == kKeyLeft    ? -step
                                      : key == kKeyRight ? step
                                                         : 0.0f,
                                      key == kKeyUp     ? -step
                                      : key == kKeyDown ? step
                                                        : 0.0f);
    MoveObjectToWithinLotBounds(object, object.mKind != tObject::kFlora);
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::MoveObject(cVQMLotConfigurationObject& object, float x, float z)
{
    cVQMLotObjectEdits::Translate(object, x - object.mPosition[0], z - object.mPosition[2]);
    MoveObjectToWithinLotBounds(object, object.mKind != tObject::kFlora);
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::RotateObject(cVQMLotConfigurationObject& object)
{
    cVQMLotObjectEdits::Rotate(object);
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::MirrorObject(cVQMLotConfigurationObject& object)
{
    if (object.mKind != tObject::kLotTexture)
        return;
    object.mMirrored = object.mMirrored ? 0 : 1;
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::DuplicateObject(cVQMLotConfigurationObject& object)
{
    if (!mpLotConfiguration || !IsDuplicable(object.mKind))
        return;
    tObject copy = cVQMLotObjectEdits::PlaceCopy(object, cVQMLotBounds(*mpLotConfiguration));
    copy.mObjectInstance = NewObjectID();
    std::vector<tObject>& objects = mpLotConfiguration->GetLotConfigurationObjectArray();
    mpSelected = nullptr;
    objects.insert(objects.begin(), copy);
    SetSelectedLotConfigurationObject(&objects.front());
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::GetLotConfigurationObjectName(const cVQMLotConfigurationObject& object,
                                                                  cJXString& name, bool capitalised) const
{
    const char* const names[] = {"building", "prop", "lot texture", "foundation", "flora"};
    std::string text = object.mKind < std::size(names)         ? names[object.mKind]
                       : object.mKind == tObject::kNetworkNode ? "network"
                                                               : "unknown";
    if (capitalised)
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    name = cJXString(text.c_str());
}

void cVQMWinLotConfigurationEditor::DeleteLotConfigurationObject(cVQMLotConfigurationObject* object,
                                                                 bool confirm)
{
    if (!mpLotConfiguration || !object)
        return;
    if (confirm)
    {
        cJXString name;
        GetLotConfigurationObjectName(*object, name, false);
        char question[128];
        std::snprintf(question, sizeof question, "Are you sure you want to delete this %s?", name.ToChar());
        if (MessageBoxA(cJXString(question), kBoxYesNo) == kAnswerNo)
            return;
    }
    if (object->mKind == tObject::kBuilding)
        mPreviewBuilding = 0;
    std::vector<tObject>& objects = mpLotConfiguration->GetLotConfigurationObjectArray();
    const int index = IndexOf(object);
    if (index < 0 || size_t(index) >= objects.size())
        return;
    if (object == mpSelected)
        SetSelectedLotConfigurationObject(nullptr);
    // The selection points into the list: it follows the objects after the
    // one taken away.
    const int selected = mpSelected ? IndexOf(mpSelected) : -1;
    objects.erase(objects.begin() + index);
    if (selected > index)
        mpSelected = &objects[size_t(selected - 1)];
    else if (selected >= 0)
        mpSelected = &objects[size_t(selected)];
    MarkModified();
    Redraw();
}

void cVQMWinLotConfigurationEditor::CycleSelectedObject()
{
    if (!mpSelected || !WL::spLotManager || !mpLotConfigurationManager)
        return;
    cIVQMLot* lot = WL::spLotManager->GetLot(cVQMLotPreview::kLotCell, cVQMLotPreview::kLotCell, false);
    if (!lot)
        return;
    std::vector<uint32> ids;
    mpLotConfigurationManager->GetObjectIDArray(*mpSelected, ids);
    if (ids.empty())
        return;
    const auto next = [&ids](uint32 current)
    {
        const auto found = std::find(ids.begin(), ids.end(), current);
        return found == ids.end() || found + 1 == ids.end() ? ids.front() : *(found + 1);
    };
    cIVQMLotDeveloper* developer =
        WL::spBuildingDevelopmentSim ? WL::spBuildingDevelopmentSim->GetLotDeveloper() : nullptr;
    if (!developer)
        return;
    if (mpSelected->mKind == tObject::kBuilding)
    {
        cIVQMBuildingOccupant* building = lot->GetBuilding();
        const uint32 type = next(building ? building->GetBuildingType() : 0);
        developer->ChangeBuilding(lot, type);
        mPreviewBuilding = type;
        return;
    }
    if (mpSelected->mKind != tObject::kFlora || !WL::spFloraSim)
        return;
    const uint32 index = uint32(IndexOf(mpSelected));
    cIVQMOccupant* occupant = nullptr;
    if (!developer->GetLotConfigurationObjectOccupant(lot, index, occupant) || !occupant)
        return;
    cJXAutoRefCount<cIVQMFloraOccupant> flora;
    if (!occupant->QueryInterface(cIVQMFloraOccupant::kIID, flora.AsPPVoidParam()))
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    const uint32 type = next(flora->GetFloraType());
    WL::spFloraSim->DemolishFloraOccupant(occupant, 0);
    if (cIVQMOccupant* grown = WL::spFloraSim->AddNewFloraOccupant(type, position, false))
        grown->SetLotTag(index);
}

void cVQMWinLotConfigurationEditor::ToggleFence(int32 x, int32 y)
{
    cIVQMLotConfiguration::FenceSegment segment{};
    if (!Plan().FenceSegmentAt(x, y, segment))
        return;
    ToggleFence(segment);
    MarkModified();
}

void cVQMWinLotConfigurationEditor::ToggleFence(const cIVQMLotConfiguration::FenceSegment& segment)
{
    if (!mpLotConfiguration)
        return;
    std::vector<cIVQMLotConfiguration::FenceSegment>& fences =
        mpLotConfiguration->GetFenceSegmentPositionArray();
    const auto found = std::find(fences.begin(), fences.end(), segment);
    if (found != fences.end())
        fences.erase(found);
    else
        fences.push_back(segment);
    Redraw();
}

uint32 cVQMWinLotConfigurationEditor::LotFoundationIsPresent()
{
    if (!mpLotConfiguration)
        return 0;
    for (const tObject& object : mpLotConfiguration->GetLotConfigurationObjectArray())
        if (object.mKind == tObject::kFoundation)
            return object.mFirstValue;
    return 0;
}

void cVQMWinLotConfigurationEditor::AddLotFoundation(uint32 id, bool add)
{
    if (!mpLotConfiguration)
        return;
    std::vector<tObject>& objects = mpLotConfiguration->GetLotConfigurationObjectArray();
    mpSelected = nullptr;
    mbDragging = false;
    const auto first =
        std::find_if(objects.begin(), objects.end(),
                     [](const tObject& object) { return object.mKind == tObject::kFoundation; });
    if (first != objects.end())
    {
        if (add && first->mFirstValue == id)
            return;
        objects.erase(first);
    }
    if (!add || id == 0)
        return;
    const cVQMLotBounds bounds(*mpLotConfiguration);
    tObject foundation;
    foundation.mKind = tObject::kFoundation;
    foundation.mObjectInstance = NewObjectID();
    foundation.mFirstValue = id;
    foundation.mMax[0] = bounds.MetresWide();
    foundation.mMax[1] = bounds.MetresDeep();
    foundation.mPosition[0] = bounds.MetresWide() / 2.0f;
    foundation.mPosition[2] = bounds.MetresDeep() / 2.0f;
    objects.push_back(foundation);
}

bool cVQMWinLotConfigurationEditor::DoSetFoundationUI(uint32 currentID, cVQMLotConfigurationObject* object)
{
    cVQMLotEditorDialog dialog(kFoundationLayout, kFoundationWindow);
    const cJXAutoRefCount<cIHBWinGrid> grid = dialog.Control<cIHBWinGrid>(kFoundationGrid);
    if (!dialog.IsOpen() || !grid)
        return false;
    grid->ActLikeAListbox(2, 1, false);
    grid->ClearSelection();
    std::vector<uint32> types;
    if (WL::spBuildingDevelopmentSim)
        WL::spBuildingDevelopmentSim->GetAllFoundationTypes(types);
    for (size_t row = 0; row < types.size(); ++row)
    {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08x", types[row]);
        grid->SetCellTextValue(0, int32(row), id, uint32(-1), 0, false);
        cJXString name;
        NameLookups().GetFoundationNameAndImplementationType(types[row], name, WL::spBuildingDevelopmentSim);
        grid->SetCellTextValue(1, int32(row), name.ToChar(), name.Strlen(), 0, false);
        if (types[row] == currentID)
            grid->SetSelection(0, int32(row));
    }
    if (dialog.Run(this) != kDialogOK)
        return false;
    uint32 chosen = 0;
    int32 column = 0;
    int32 row = 0;
    cJXString text;
    if (grid->GetSelection(column, row) && grid->GetCellTextValue(0, row, text))
        chosen = JXAtoUint32HexA(text.ToChar());
    if (object)
        object->mFirstValue = chosen;
    else
        AddLotFoundation(chosen, true);
    MarkModified();
    Redraw();
    return true;
}

void cVQMWinLotConfigurationEditor::DoLotFoundationMenu(int32 x, int32 y)
{
    switch (
        PopupMenu(x, y, MenuRows({"Set Lot Foundation...", "Delete Lot Foundation", "---", "Help... (F1)"})))
    {
    case 0:
        DoSetFoundationUI(LotFoundationIsPresent(), nullptr);
        break;
    case 1:
        if (LotFoundationIsPresent() != 0 &&
            MessageBoxA(cJXString("Are you sure you want to remove the lot foundation?"), kBoxYesNo) ==
                kAnswerYes)
        {
            AddLotFoundation(0, false);
            MarkModified();
            Redraw();
        }
        break;
    case 3:
        DoShowHelpUI(0);
        break;
    default:
        break;
    }
}

void cVQMWinLotConfigurationEditor::DoFenceMenu(int32 x, int32 y)
{
    switch (PopupMenu(x, y, MenuRows({"Set Fence Type...", "---", "Help... (F1)"})))
    {
    case 0:
        MessageBoxA(cJXString("Sorry, the fence options menu isn't implemented yet and won't be implemented "
                              "until fence functionality is in place."),
                    kBoxAcknowledge);
        break;
    case 2:
        DoShowHelpUI(0);
        break;
    default:
        break;
    }
}

void cVQMWinLotConfigurationEditor::DoOutsideAreaMenu(int32 x, int32 y)
{
    const int row = PopupMenu(x, y,
                              MenuRows({"Save (Control-S)", "Save As... (Control-Shift-S)",
                                        "Save a Copy As... (Control-Alt-S)", "---", "Help... (F1)"}));
    if (!DoSaveRow(row) && row == 4)
        DoShowHelpUI(0);
}

bool cVQMWinLotConfigurationEditor::DoSaveRow(int row)
{
    switch (row)
    {
    case 0:
        Save(true, true);
        return true;
    case 1:
        SaveAs(false, true, true);
        return true;
    case 2:
        SaveAs(true, true, true);
        return true;
    default:
        return false;
    }
}
