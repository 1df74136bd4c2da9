/*
 * Fills the chooser's list from the lot configuration manager and deletes lots from their exemplar
 * files. The base class calls in through PostInit, SetupLotConfigurationList, KeyToEdit and
 * DoCommand, and the selected row's ID text is what leads back to a configuration. Deleting goes
 * from the stored record to the grid row and then to the manager, so a refused or failed delete
 * leaves both list and manager as they were.
 */
#include "VQM000App/LotEditor/cVQMWinLotConfigurationChooser.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "VQM000App/LotEditor/cVQMLotConfigurationIdentityInfo.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <cstdio>
#include <string>

namespace
{
constexpr uint32 kSetUpMessage = 0x0920B687;
constexpr int64 kAnswerAccept = 0x5301814A;
constexpr uint32 kAcceptCancel = 1;
} // namespace

cVQMWinLotConfigurationChooser::cVQMWinLotConfigurationChooser() : cVQMWinLotChooserBase(kSetUpMessage) {}

cVQMWinLotConfigurationChooser::~cVQMWinLotConfigurationChooser() = default;

void cVQMWinLotConfigurationChooser::PostInit()
{
    // Must come before the base PostInit, which fills the list at once and would find no manager
    // to fill it from.
    if (!mpLotConfigurationManager)
        mpLotConfigurationManager = WL::spLotConfigurationManager;
    cVQMWinLotChooserBase::PostInit();
}

bool cVQMWinLotConfigurationChooser::Shutdown()
{
    const bool done = cVQMWinLotChooserBase::Shutdown();
    mpLotConfigurationManager = nullptr;
    return done;
}

bool cVQMWinLotConfigurationChooser::DoCommand(uint32 control)
{
    // False lets the base pass the command on to the window class.
    if (control != kDeleteCommand)
        return false;
    DoRequestDeleteLotConfiguration();
    return true;
}

void cVQMWinLotConfigurationChooser::SetupLotConfigurationList()
{
    cIHBWinGrid* grid = GetGrid();
    if (!grid)
        return;
    // Cleared even when there is no manager, so the grid ends up empty and not stale.
    grid->ClearAllCells();
    if (mpLotConfigurationManager)
    {
        cIVQMLotConfigurationManager::ConfigurationSet set;
        mpLotConfigurationManager->GetLotConfigurationsByFilter(set, nullptr);
        int32 row = 0;
        for (cIVQMLotConfiguration* lot : set)
        {
            cJXString name;
            lot->GetName(name);
            AddRow(row++, lot->GetID(), name.ToChar());
        }
        mpLotConfigurationManager->ClearLotConfigurationSet(set);
    }
    // Rows arrive in the set's order, so the remembered sort is applied again after each refill.
    SortList();
}

bool cVQMWinLotConfigurationChooser::GetSelectedLotConfigurationKey(cHBPersistResourceKey& key)
{
    cIVQMLotConfiguration* lot =
        mpLotConfigurationManager
            ? mpLotConfigurationManager->GetLotConfiguration(GetSelectedLotConfigurationType())
            : nullptr;
    // A listed row is not enough: the manager must still know its ID, or there is no key to open.
    if (!lot)
        return false;
    key = {cVQMLotConfigurationIdentityInfo::kExemplarType,
           cVQMLotConfigurationIdentityInfo::kLotConfigurationGroup, lot->GetID()};
    return true;
}

bool cVQMWinLotConfigurationChooser::KeyToEdit(bool newLot, cHBPersistResourceKey& key)
{
    if (newLot)
    {
        // The editor's Open makes a new lot when the key's type is 0, and this default key stands
        // for that.
        key = cHBPersistResourceKey();
        return true;
    }
    int32 column = 0;
    int32 row = 0;
    return GetGrid() && GetGrid()->GetSelection(column, row) && GetSelectedLotConfigurationKey(key);
}

void cVQMWinLotConfigurationChooser::DoRequestDeleteLotConfiguration()
{
    int32 column = 0;
    int32 row = 0;
    if (!GetGrid() || !GetGrid()->GetSelection(column, row))
        return;
    const uint32 id = GetSelectedLotConfigurationType();
    // An open editor keeps the segment and key it saves to, so it could write the record back
    // after the delete.
    if (IsBeingEdited(id))
    {
        Refuse("The lot you are trying to delete is currently open for editing.");
        return;
    }
    cVQMLotConfigurationIdentityInfo identity;
    cIVQMLotConfiguration* lot =
        mpLotConfigurationManager ? mpLotConfigurationManager->GetLotConfiguration(id) : nullptr;
    // The identity supplies the file path, segment and record key used below; without it there is
    // nothing that can be deleted.
    if (!lot ||
        !identity.FromKey(WL::RM(), {cVQMLotConfigurationIdentityInfo::kExemplarType,
                                     cVQMLotConfigurationIdentityInfo::kLotConfigurationGroup, lot->GetID()}))
        return;
    cIHBWinMgr* windows = GetWindowManager();
    // Any answer but the accepting one, or having no window manager to ask, leaves the lot alone.
    if (!windows || windows->HBMsgBox(cJXString("Are you sure you want to delete the selected item?"),
                                      cJXString("Are you sure"), kAcceptCancel, true, 0) != kAnswerAccept)
        return;
    // A missing file and a read-only one share a single message, which ends with the path so the
    // user can tell which file is meant.
    if (!cJXFile::FileExists(identity.mFilePath) || !cJXFile::IsFileWritable(identity.mFilePath))
    {
        const std::string text =
            std::string(
                "The exemplar you are trying to delete is either non-existant or write-protected.\n\n") +
            identity.mFilePath.ToChar();
        Refuse(text.c_str());
        return;
    }
    // The row and the manager's entry go only after the record is deleted, so a failure here keeps
    // the lot listed.
    if (!identity.mpSegment || !identity.mpSegment->DeleteRecord(identity.mKey))
    {
        Refuse("Unknown error trying to delete item.");
        return;
    }
    RemoveLotConfigurationTypeFromGrid(id);
    // The manager is asked again by ID, so nothing depends on the earlier lot pointer once the
    // record is gone.
    if (mpLotConfigurationManager->GetLotConfiguration(id))
        mpLotConfigurationManager->RemoveLotConfiguration(id);
}

void cVQMWinLotConfigurationChooser::RemoveLotConfigurationTypeFromGrid(uint32 id)
{
    cIHBWinGrid* grid = GetGrid();
    if (!grid)
        return;
    char text[16];
    // Must match AddRow's format exactly, lower-case hex padded to eight digits: ID 0x1A2B is
    // searched as 0x00001a2b. Without a match the grid keeps all its rows.
    std::snprintf(text, sizeof text, "0x%08x", id);
    int32 column = 0;
    int32 row = 0;
    if (grid->FindCellText(text, uint32(-1), 0, 1, 0, 0x7FFFFFFF, column, row, true))
        grid->DeleteRows(row, 1, 0);
}
