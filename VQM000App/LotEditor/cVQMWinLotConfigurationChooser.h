#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/LotEditor/cVQMWinLotChooserBase.h"

class cIVQMLotConfigurationManager;

// The list of every lot template the game knows, from which lots are
// created, opened in the lot editor and deleted from their exemplar files.
class cVQMWinLotConfigurationChooser : public cVQMWinLotChooserBase
{
public:
    static constexpr uint32 kCLSID = 0xC918C6FF;
    static constexpr uint32 kDeleteCommand = 0x091C91BD;
    static constexpr uint32 kEditorLayout = 0x09234182;

    cVQMWinLotConfigurationChooser();

    bool Shutdown() override;
    void SetupLotConfigurationList() override;
    bool GetSelectedLotConfigurationKey(cHBPersistResourceKey& key);
    void DoRequestDeleteLotConfiguration();
    void RemoveLotConfigurationTypeFromGrid(uint32 id);

protected:
    ~cVQMWinLotConfigurationChooser() override;

    void PostInit() override;
    bool KeyToEdit(bool newLot, cHBPersistResourceKey& key) override;
    uint32 EditorLayout() const override { return kEditorLayout; }
    bool DoCommand(uint32 control) override;

private:
    cJXAutoRefCount<cIVQMLotConfigurationManager> mpLotConfigurationManager;
};
