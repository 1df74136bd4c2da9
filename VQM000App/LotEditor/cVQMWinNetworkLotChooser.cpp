#include "VQM000App/LotEditor/cVQMWinNetworkLotChooser.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/LotEditor/cVQMLotConfigurationIdentityInfo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"

#include <cstdio>
#include <set>

cVQMWinNetworkLotChooser::cVQMWinNetworkLotChooser() : cVQMWinLotChooserBase(kSetUpMessage) {}

cVQMWinNetworkLotChooser::~cVQMWinNetworkLotChooser() = default;

void cVQMWinNetworkLotChooser::SetupLotConfigurationList()
{
    cIHBWinGrid* grid = GetGrid();
    if (!grid)
        return;
    grid->ClearAllCells();
    if (cIVQMNetworkLotManager* manager = WL::spNetworkLotManager)
    {
        std::set<cIVQMNetworkLotConfiguration*> configurations;
        manager->GetNetworkLotConfigurationSet(configurations);
        int32 row = 0;
        for (cIVQMNetworkLotConfiguration* configuration : configurations)
        {
            cJXString name;
            configuration->GetName(name);
            char text[300];
            std::snprintf(text, sizeof text, "0x%08x - %s", configuration->GetNetworkPieceId(),
                          name.ToChar());
            AddRow(row++, configuration->GetID(), text);
            configuration->Release();
        }
    }
    SortList();
}

bool cVQMWinNetworkLotChooser::KeyToEdit(bool newLot, cHBPersistResourceKey& key)
{
    if (newLot)
    {
        key = cHBPersistResourceKey();
        return true;
    }
    int32 column = 0;
    int32 row = 0;
    if (!GetGrid() || !GetGrid()->GetSelection(column, row))
        return false;
    key = {cVQMLotConfigurationIdentityInfo::kExemplarType,
           cVQMLotConfigurationIdentityInfo::kNetworkLotConfigurationGroup,
           GetSelectedLotConfigurationType()};
    return true;
}
