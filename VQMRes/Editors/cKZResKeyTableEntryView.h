#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMRes/Editors/cIKZValueEditResKeyTableView.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZResCatBaseView.h"

class cIHBWinGrid;
class cIKZResKeyTable;

// The value editor of a list of resource keys (a uint32 array of group,
// type and instance triples): one row per key, named by the catalog entry
// of the key property definition, with buttons to add a key picked from the
// resource catalog, edit or delete the selected one, and save the table.
// Edits go to the table at once; Save Table keeps them as the value that
// revertTable goes back to.
class cKZResKeyTableEntryView : public cJXAddedFaces<cKZResKeyTableEntryView, cKZResCatBaseView,
                                                     cIKZValueEditView, cIKZValueEditResKeyTableView>
{
public:
    static constexpr uint32 kCLSID = 0xA7847D6A;
    static constexpr uint32 kSaveTableID = 0xDA0ADBAA;
    static constexpr uint32 kAddKeyID = 0xDA0ADBA8;
    static constexpr uint32 kEditKeyID = 0xDA0ADBAD;
    static constexpr uint32 kDeleteKeyID = 0xDA0ADBA9;
    static constexpr uint32 kGridID = 0x3A0F0F21;
    static constexpr uint32 kPickerCLSID = 0x671E9725;
    static constexpr int32 kPickerWidth = 575;
    static constexpr int32 kPickerHeight = 475;

    cKZResKeyTableEntryView();

    cIHBWin* AsIHBWin() override { return this; }
    void SetPropertyID(uint32) override {}
    void GetPropertyID(uint32&) override {}
    void SetValue(const cIHBVariant& value) override;
    void GetValue(cIHBVariant& value) override;
    void SetAdditionalViewParameters(const cIHBString&) override {}

    void SetDefaultKey(const cHBPersistResourceKey& key) override { mDefaultKey = key; }
    void SetKeyPropDefId(uint32 id) override { mKeyPropDefId = id; }
    void SetResourceType(uint32 type) { mResourceType = type; }

    bool Init() override;
    bool Shutdown() override;
    bool HBOnCommand(uint32 message, uint64 data) override;

    void SetTableToView(cIKZResKeyTable* table);
    void saveTable();
    void revertTable();
    void updateView(bool);
    bool doButtonPress(uint32 id);

    bool IsDirty() const { return mbDirty; }
    cIKZResKeyTable* GetTable() const { return mpTable; }

protected:
    ~cKZResKeyTableEntryView() override;

    // Runs the resource catalog as a picker starting from start; true with
    // the key when one was chosen.
    virtual bool PickKey(const cHBPersistResourceKey& start, cHBPersistResourceKey& picked);

private:
    void FillTable(const cIHBVariant& value);
    void AddButtons(int32& buttonsTop);
    void AddGrid(int32 top, int32 bottom);
    void addKeyToListBox(const cHBPersistResourceKey& key);
    // The table row of the grid's selection; false when none lies within
    // the grid's rows.
    bool SelectedRow(uint32& row);
    void addKey();
    void editKey();
    void deleteKey();
    void MarkChanged();
    void SetSaveEnabled(bool enabled);

    cJXAutoRefCount<cIKZResKeyTable> mpTable;
    cJXVariant mSavedValue;
    cHBPersistResourceKey mDefaultKey;
    uint32 mKeyPropDefId = 0;
    uint32 mResourceType = 0;
    bool mbDirty = false;
    bool mbBuilt = false;
    cIHBWinGrid* mpGrid = nullptr;
};
