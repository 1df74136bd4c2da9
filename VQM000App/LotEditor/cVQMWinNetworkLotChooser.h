#pragma once
#include "VQM000App/LotEditor/cVQMWinLotChooserBase.h"

// The list of the network lot configurations, each shown with the piece it
// dresses, from which network lots are created and opened in the network-lot
// editor.
class cVQMWinNetworkLotChooser : public cVQMWinLotChooserBase
{
public:
    static constexpr uint32 kCLSID = 0x29AAD0F6;
    static constexpr uint32 kSetUpMessage = 0xE9AAD665;
    static constexpr uint32 kEditorLayout = 0xE9AB008C;

    cVQMWinNetworkLotChooser();

    void SetupLotConfigurationList() override;

protected:
    ~cVQMWinNetworkLotChooser() override;

    bool KeyToEdit(bool newLot, cHBPersistResourceKey& key) override;
    uint32 EditorLayout() const override { return kEditorLayout; }
    bool EditsNetworkLots() const override { return true; }
};
