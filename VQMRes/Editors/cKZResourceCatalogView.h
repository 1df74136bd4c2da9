#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMRes/Editors/cIKZResourceCatalogView.h"
#include "VQMRes/Editors/cIKZResourceView.h"

#include <map>
#include <vector>

class cIHBWinGrid;

// A developer window listing the game's exemplars and cohorts by category:
// a combo box of the categories of "Sys/Ingred.ini", the resources of the
// chosen one beneath it, and the chosen resource in its category's view on
// the right. It serves as a standalone browser and editor (with Done and
// Cancel), as a read-only chooser of a cohort, and under the picker as a
// value editor of resource keys.
class cKZResourceCatalogView : public cJXAddedFaces<cKZResourceCatalogView, cHBWin, cIKZResourceCatalogView>
{
public:
    static constexpr uint32 kCLSID = 0x1A368ED8;
    static constexpr uint32 kDoneID = 0x24C93018;
    static constexpr uint32 kAddID = 0x24C93019;
    static constexpr uint32 kCancelID = 0x24C9301A;
    static constexpr uint32 kRemoveID = 0x24C9301B;
    static constexpr uint32 kCategoryComboID = 0x04C9303E;
    static constexpr uint32 kInstanceGridID = 0x04C9303F;
    static constexpr uint32 kInstancesLabelID = 0x099B7A0E;
    static constexpr uint32 kFileNameCaptionID = 0xC99B85F5;
    static constexpr uint32 kFileNameLabelID = 0x090F3852;
    static constexpr uint32 kExemplarType = 0x6534284A;
    static constexpr uint32 kCohortType = 0x05342861;
    // Done closes with 1, Cancel with 0.
    static constexpr uint32 kResultDone = 1;
    static constexpr uint32 kResultCancel = 0;

    // One entry of "ExemplarCategories": its name and the two groups.
    struct sCategoryEntry
    {
        cJXString name;
        uint32 exemplarGroup = 0;
        uint32 cohortGroup = 0;
    };

    // One category offered by the catalog.
    struct tTypeNameAssoc
    {
        uint32 type = 0;
        uint32 group = 0;
        cJXString name;
        cJXAutoRefCount<cIKZResourceView> view;
    };

    cKZResourceCatalogView();

    // The entries of the ingredients file's "ExemplarCategories", in file order.
    static std::vector<sCategoryEntry> ReadCategoryEntries(const cJXString& path);
    // The categories of the entries, each with a new exemplar view: an
    // exemplar category per entry, and a cohort category ("... Cohort") for
    // an entry with a cohort group.
    static std::vector<tTypeNameAssoc> CategoriesOf(const std::vector<sCategoryEntry>& entries);
    // Whether a category of that type and group passes the filters (0: any).
    static bool PassesFilter(uint32 typeFilter, uint32 groupFilter, uint32 type, uint32 group);

    void SetStandalone(bool standalone) override { mbStandalone = standalone; }
    void SetReadOnly(bool readOnly) override { mbReadOnly = readOnly; }
    void SetFilterForType(uint32 type) override { mTypeFilter = type; }
    void SetFilterForGroup(uint32 group) override { mGroupFilter = group; }
    bool GetSelectedKey(cHBPersistResourceKey& key) override;
    void RefreshKeyList() override;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool HBOnCommand(uint32 command, uint64 parameter) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    // The categories registered at the last Init, in registration order.
    const std::vector<tTypeNameAssoc>& GetCategories() const { return mCategories; }
    // The categories the combo box offers, by their index in GetCategories.
    std::vector<uint32> OfferedCategories() const;
    // Lists the current category and selects the key when it is listed.
    void updateKeyList(const cHBPersistResourceKey& key);
    bool doButtonPress(uint32 id);

protected:
    ~cKZResourceCatalogView() override;

private:
    cIHBWin* AddCatalogLabel(int32 x, int32 y, const char* text);
    void LayOut();
    int32 AddButtons();
    void AddCategoryCombo(int32 top, int32 viewsBottom);
    void AddInstanceGrid(int32 top);
    void AddFileNameLabels();
    void ListKeys(const tTypeNameAssoc& category);
    cJXString RowText(const cHBPersistResourceKey& key) const;
    void SelectAndShow(const cHBPersistResourceKey& key);
    void setViewKey(const cHBPersistResourceKey& key);
    // False when the combo box cannot be found.
    bool OnCategoryChanged();
    void OnGridNotice(cIHBWinGrid* grid);
    void AddNewResource();
    void CreateResource(const cHBPersistResourceKey& key, const cJXString& fileName);
    void FocusTheGrid();
    void KillSelf(uint32 result);

    bool mbReadOnly = false;
    bool mbStandalone = true;
    bool mbLaidOut = false;
    uint32 mTypeFilter = 0;
    uint32 mGroupFilter = 0;
    int32 mColumnWidth = 0;
    std::vector<tTypeNameAssoc> mCategories;
    std::map<uint32, uint32> mComboMap;
    uint32 mCurrentCategory = 0;
    int32 mDragOffsetX = 0;
    int32 mDragOffsetY = 0;
    cIKZResourceView* mpCurrentView = nullptr;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    // The keys of the last listing; the grid's rows point at them.
    std::vector<cHBPersistResourceKey> mKeys;
};
