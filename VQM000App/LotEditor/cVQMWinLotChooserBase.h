#pragma once
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <set>

class cIHBWinGrid;
class cVQMWinLotConfigurationEditor;

// What the lot chooser and the network-lot chooser share: a two-column list
// of the configurations (ID and name), sorted by a remembered column, and
// the editors opened from it, at most one per configuration, closed when
// the chooser closes.
class cVQMWinLotChooserBase : public cHBWinGen
{
public:
    static constexpr uint32 kGridID = 0x091C91BA;
    static constexpr uint32 kNewCommand = 0x091C91BB;
    static constexpr uint32 kEditCommand = 0x091C91BC;
    static constexpr uint32 kSortByIDCommand = 0x0942D1CB;
    static constexpr uint32 kSortByNameCommand = 0x0942D1CC;
    static constexpr uint32 kCloseCommand = 0x42B7C353;
    // The editors' window ID under the city view window.
    static constexpr uint32 kEditorWindowID = 0xC9235387;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cHBMessage& message) override;

    virtual void SetupLotConfigurationList() = 0;
    virtual void DoRequestEditLotConfiguration(bool newLot);
    // The selected row's ID; 0 without a selection.
    uint32 GetSelectedLotConfigurationType();
    bool IsSelectedLotBeingEdited();
    // Closes every editor, asking to save; a refusal keeps the rest open.
    bool DoRequestClose();
    void DoLotConfigurationEditorClosed(cVQMWinLotConfigurationEditor* editor);
    size_t GetOpenEditorCount() const { return mEditors.size(); }
    cIHBWinGrid* GetGrid() const { return mpGrid; }

protected:
    explicit cVQMWinLotChooserBase(uint32 setUpMessage);
    ~cVQMWinLotChooserBase() override;

    virtual void PostInit();
    // The key an edit request opens: type 0 for a new lot; false when there
    // is nothing to open.
    virtual bool KeyToEdit(bool newLot, cHBPersistResourceKey& key) = 0;
    virtual uint32 EditorLayout() const = 0;
    // A new editor window under the city view window from the editor's
    // layout, with a reference for the caller; null when none was built.
    virtual cIHBWin* MakeEditorWindow();
    virtual bool EditsNetworkLots() const { return false; }
    // Handles the chooser's own commands; false for the shared ones.
    virtual bool DoCommand(uint32) { return false; }
    // One row of the list.
    void AddRow(int32 row, uint32 id, const char* name);
    void SortList();
    void SortBy(int32 column);
    // A "No can do" box.
    void Refuse(const char* text);
    bool IsBeingEdited(uint32 id) const;

private:
    uint32 mSetUpMessage;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    std::set<cVQMWinLotConfigurationEditor*> mEditors;
    int32 mSortColumn = 0;
    bool mbSortDescending = false;
    bool mbChooserInitialised = false;
};
