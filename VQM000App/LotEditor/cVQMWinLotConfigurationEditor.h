#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/LotEditor/cVQMLotBaseTextureList.h"
#include "VQM000App/LotEditor/cVQMLotConfigurationIdentityInfo.h"
#include "VQM000App/LotEditor/cVQMLotEditorNameLookups.h"
#include "VQM000App/LotEditor/cVQMLotPlan.h"
#include "VQM000App/LotEditor/cVQMLotPreview.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <initializer_list>
#include <memory>
#include <vector>

class cIHBFont;
class cIHBWinBMP;
class cIHBWinFlatRect;
class cIHBWinText;
class cIVQMLotConfigurationManager;
class cVQMLotConfiguration;
class cVQMWinLotChooserBase;
class cWLCursor;
struct cVQMLotConfigurationObject;

// The lot editor: one lot template drawn as a plan of cells on a canvas,
// its objects placed, dragged, turned, copied and deleted there, laid out
// live in the city's corner, and saved as an exemplar file in a folder of
// loose files that the game reads again at once.
class cVQMWinLotConfigurationEditor : public cHBWinGen, public cIHBWinMessageFilter
{
public:
    static constexpr uint32 kCLSID = 0x4918C704;
    static constexpr uint32 kCanvasID = 0x692352B5;
    static constexpr uint32 kCanvasFrameID = 0x6946DA25;
    static constexpr uint32 kStatusLineID = 0x29235446;
    static constexpr uint32 kSetUpMessage = 0x0920B687;
    // The buttons of the editor's dialogs.
    static constexpr uint32 kDialogOK = 0x42B7C356;
    static constexpr uint32 kDialogCancel = 0x42B7C353;
    // The answers of the message boxes.
    static constexpr int64 kAnswerAccept = 0x5301814A;
    static constexpr int64 kAnswerCancel = 0x53018147;
    static constexpr int64 kAnswerYes = 0x5301814C;
    static constexpr int64 kAnswerNo = 0x53018149;
    // The message box styles: one button, accept or cancel, yes or no, and
    // yes, no or cancel.
    enum BoxStyle : uint32
    {
        kBoxAcknowledge = 0,
        kBoxAcceptCancel = 1,
        kBoxYesNo = 3,
        kBoxYesNoCancel = 4,
    };

    enum EditMode : int
    {
        kModeNone = 0,
        kModeBuildings = 1,
        kModeFlora = 2,
        kModeProps = 3,
        kModeNetworkNodes = 4,
        kModeLotTextures = 5,
        kModeWaterConstraints = 6,
        kModeLandConstraints = 7,
        kModeFences = 8,
    };

    // Family IDs to names, filled once per process from the data folder's
    // "Sys/FamilyNames.ini".
    using FamilyNameMap = cVQMLotEditorNameLookups::FamilyNameMap;
    static FamilyNameMap sPropFamilyNameMap;
    static FamilyNameMap sBuildingFamilyNameMap;
    static FamilyNameMap sFloraFamilyNameMap;
    static bool sbStaticInit;
    static void StaticInit();
    // Adds the names of the settings file's "PropFamilies",
    // "BuildingFamilies" and "FloraFamilies" sections to the maps.
    static void ReadFamilyNames(const cJXString& path);

    // Orders texture IDs by their 0xF000 group, then by ID; 0 for equal IDs,
    // so that the order is strict. The grid form reads the cells' texts as
    // hexadecimal.
    static int CompareTextureIDs(uint32 a, uint32 b);
    static int LotTextureSort(const cIHBWinGrid::CellData* a, const cIHBWinGrid::CellData* b);

    cVQMWinLotConfigurationEditor();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWinGen::AddRef(); }
    uint32 Release() override { return cHBWinGen::Release(); }
    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    // The filter over the editor's dialogs: sort buttons and letter keys.
    bool DoMessage(cIHBWin* dialog, cHBMessage& message) override;

    // What the network-lot editor changes.
    virtual bool SaveAs(bool saveACopy, bool showSavedMessage, bool showErrors);
    virtual bool Close(bool askToSave, bool save);
    virtual bool WriteLotData();
    virtual bool CreateNewLotConfiguration();
    virtual bool ReadLotConfigurationExemplar(const cHBPersistResourceKey& key);
    virtual void GetDefaultPath(cJXString& path);
    virtual void DoEditAreaMenu(int x, int y);
    virtual void Refresh3DView();

    // A key of type 0 starts a new lot.
    bool Open(const cHBPersistResourceKey& key);
    bool Save(bool showSavedMessage, bool showErrors);
    bool GetIdentityInfoForLotConfigurationExemplarKey(const cHBPersistResourceKey& key,
                                                       cVQMLotConfigurationIdentityInfo& info);
    bool GetIdentityInfoForLotConfigurationExemplarPath(const cJXString& path,
                                                        cVQMLotConfigurationIdentityInfo& info);
    bool GetIdentityInfoForLotConfigurationType(uint32 id, cVQMLotConfigurationIdentityInfo& info);
    bool IsEditingExemplar(uint32 id) const { return mIdentity.mLotConfigurationID == id; }
    void SetTitle();
    void SetDataHasChanged(bool changed);
    void SetLotSize(uint32 width, uint32 depth, bool markModified);
    uint32 RemoveOutOfBoundsLotConfigurationObjects();
    bool VerifyObjectsAreWithinLotBounds(bool wholeFootprint, bool ask);
    bool IsObjectWithinLotBounds(const cVQMLotConfigurationObject& object, bool wholeFootprint) const;
    void MoveObjectToWithinLotBounds(cVQMLotConfigurationObject& object, bool wholeFootprint);
    int64 MessageBoxA(const cJXString& text, uint32 style);
    void Prepare3DView();
    void GoTo3DView();
    void DoShowHelpUI(int);
    void SetChooser(cVQMWinLotChooserBase* chooser);
    // The lot condition the preview shows next, 0 after 6.
    void CycleLotCondition();

    // The menus and the lot settings dialogs; each dialog answers true when
    // it ended with OK.
    void DoLotConfigurationObjectMenu(int x, int y, cVQMLotConfigurationObject* object);
    bool DoSet3DViewSlopeUI();
    bool DoSetNetworkNodePathUI(cVQMLotConfigurationObject* node);
    bool DoSetLotNameUI();
    bool DoSetLotSizeUI();
    bool DoSetRetainingWallUI();
    bool DoSetLotCompatibilitiesUI();

    // The selection dialogs: the chosen IDs are appended to result, those
    // in current shown selected.
    bool DoSelectBuildingFamiliesUI(std::vector<uint32>& result, std::vector<uint32>* current);
    bool DoSelectFloraFamiliesUI(std::vector<uint32>& result, std::vector<uint32>* current);
    bool DoSelectPropFamiliesUI(std::vector<uint32>& result, std::vector<uint32>* current, bool withFamilies,
                                bool withProps);
    bool DoSelectLotBaseTexturesUI(std::vector<uint32>& result, std::vector<uint32>* current);
    bool DoSelectTexturesUI(std::vector<uint32>& result, std::vector<uint32>* current,
                            cIHBWinGrid::tSortCompare compare);
    void GetAllLotBaseTextureTypes(std::vector<uint32>& out);
    const cVQMLotBaseTextureList& LotBaseTextures() const { return mLotBaseTextures; }
    // The names of families, buildings, props, flora, foundations and walls.
    static cVQMLotEditorNameLookups NameLookups();
    // Choose what to place, then place it with clicks.
    void DoAddNewBuilding();
    void DoAddNewFlora();
    void DoAddNewProp(bool withFamilies, bool withProps);
    void DoAddNewLotBaseTexture();

    // The plan: drawing, hit testing and the object operations.
    void DrawCurrentLotConfiguration();
    int DoHitTest(int32 x, int32 y, uint32 modifiers, cVQMLotConfigurationObject*& object);
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32, uint32) override { return true; }
    void DoEditMouseDownL(int32 x, int32 y, uint32 modifiers);
    void DoEditMouseDownR(int32 x, int32 y, uint32 modifiers);
    void DoEditMouseMove(int32 x, int32 y);
    void AddNewLotConfigurationObject(int32 x, int32 y);
    void SetSelectedLotConfigurationObject(cVQMLotConfigurationObject* object);
    void MoveObject(cVQMLotConfigurationObject& object, uint32 key, uint32 modifiers);
    void MoveObject(cVQMLotConfigurationObject& object, float x, float z);
    void RotateObject(cVQMLotConfigurationObject& object);
    void MirrorObject(cVQMLotConfigurationObject& object);
    void DuplicateObject(cVQMLotConfigurationObject& object);
    void DeleteLotConfigurationObject(cVQMLotConfigurationObject* object, bool confirm);
    void CycleSelectedObject();
    void GetLotConfigurationObjectName(const cVQMLotConfigurationObject& object, cJXString& name,
                                       bool capitalised) const;
    void ToggleFence(int32 x, int32 y);
    void ToggleFence(const cIVQMLotConfiguration::FenceSegment& segment);
    uint32 LotFoundationIsPresent();
    // Puts the lot's one foundation object in with the ID at the end of the
    // objects, in place of the first foundation unless that has the ID
    // already; with add false (or ID 0) takes the first foundation away.
    void AddLotFoundation(uint32 id, bool add);
    bool DoSetFoundationUI(uint32 currentID, cVQMLotConfigurationObject* object);
    void DoLotFoundationMenu(int32 x, int32 y);
    void DoFenceMenu(int32 x, int32 y);
    void DoOutsideAreaMenu(int32 x, int32 y);
    // Sets the edit mode with its cursor; what to place is set beforehand.
    void SetEditMode(int mode);
    void SetIDsToPlace(std::vector<uint32> ids) { mIDsToPlace = std::move(ids); }

    // Shows the rows at a canvas point; the chosen row or -1.
    int PopupMenu(int32 x, int32 y, const std::vector<cJXString>& rows);
    static std::vector<cJXString> MenuRows(std::initializer_list<const char*> texts);
    // The menus' first three rows: Save, Save As and Save a Copy As; false
    // for any other row.
    bool DoSaveRow(int row);
    // Draws the plan again and has the window repainted.
    void Redraw();
    void MarkModified();

    cIVQMLotConfiguration* GetLotConfiguration() const;
    cIVQMLotConfigurationManager* LotConfigurationManager() const { return mpLotConfigurationManager; }
    const cVQMLotConfigurationIdentityInfo& GetIdentity() const { return mIdentity; }
    bool IsModified() const { return mbModified; }
    float GetScale() const { return mScale; }
    int GetEditMode() const { return mEditMode; }
    cVQMLotConfigurationObject* GetSelectedObject() const { return mpSelected; }
    uint8 GetLotCondition() const { return mLotCondition; }
    uint32 Get3DViewSlope() const { return mSlope; }
    void Set3DViewSlope(uint32 degrees) { mSlope = degrees; }

protected:
    ~cVQMWinLotConfigurationEditor() override;

    // The group of the exemplars this editor saves; Save As takes no file
    // keyed otherwise.
    virtual uint32 ExemplarGroup() const { return cVQMLotConfigurationIdentityInfo::kLotConfigurationGroup; }
    // Makes the game read the saved exemplar again.
    virtual void ReloadSavedLotConfiguration(const cHBPersistResourceKey& key);
    // After a save under a new file: the game learns of the lot and the
    // chooser lists it.
    virtual void NoteSavedAs();
    cVQMWinLotChooserBase* Chooser() const { return mpChooser; }
    // Tells the chooser that the editor is gone.
    virtual void NotifyChooserClosed();
    // A new lot of one cell, named "New Lot", replaces the edited one.
    bool StartNewLot();
    // The configuration the editor works on; null releases it.
    void AdoptLotConfiguration(cVQMLotConfiguration* configuration);
    cVQMLotConfiguration* EditedConfiguration() const { return mpLotConfiguration; }
    cVQMLotConfigurationIdentityInfo& Identity() { return mIdentity; }
    cVQMLotPreview& Preview() { return mPreview; }
    void PostInit();

private:
    bool ChooseSaveFile(cVQMLotConfigurationIdentityInfo& identity);
    bool IdentityFromSelection(const cJXString& path, cVQMLotConfigurationIdentityInfo& identity);
    void LoadCursors();
    void ShowModeCursor();
    void PlaceFrame();
    cVQMLotPlan Plan() const;
    bool ToCanvas(int32& x, int32& y);
    bool IsOnCanvas(int32 x, int32 y) const;
    void EndDrag();
    bool HandleObjectKey(uint32 key, uint32 modifiers);
    // Runs the chooser of what to place and enters the mode when something
    // was chosen; nothing while the mode is on already.
    template <class tChoose> void DoAddNewKind(int mode, tChoose choose);
    void DoDialogBoxGridSort(uint32 controlID);
    bool DoDialogBoxScrollToLetter(cIHBWin* dialog, char letter);
    int IndexOf(const cVQMLotConfigurationObject* object) const;

    bool mbModified = false;
    cVQMLotConfiguration* mpLotConfiguration = nullptr;
    cVQMLotConfigurationIdentityInfo mIdentity;
    cJXAutoRefCount<cVQMWinLotChooserBase> mpChooser;
    cJXAutoRefCount<cIVQMLotConfigurationManager> mpLotConfigurationManager;
    cJXAutoRefCount<cIHBWinBMP> mpCanvas;
    cJXAutoRefCount<cIHBWinFlatRect> mpCanvasFrame;
    cJXAutoRefCount<cIHBWinText> mpStatusLine;
    cJXAutoRefCount<cIHBFont> mpFont;
    std::vector<std::unique_ptr<cWLCursor>> mCursors;
    float mScale = 1.0f;
    int mEditMode = kModeNone;
    std::vector<uint32> mIDsToPlace;
    cVQMLotConfigurationObject* mpSelected = nullptr;
    bool mbDragging = false;
    float mGrab[2] = {0.0f, 0.0f};
    uint8 mLotCondition = 0;
    uint32 mSlope = 0;
    uint32 mPreviewBuilding = 0;
    cVQMLotPreview mPreview;
    cVQMLotBaseTextureList mLotBaseTextures;
    bool mbEditorInitialised = false;
};
