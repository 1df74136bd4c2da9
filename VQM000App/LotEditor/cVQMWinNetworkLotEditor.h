#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"

class cIVQMNetworkLotManager;
class cIVQMNetworkTool;
class cVQMLotEditorDialog;
class cVQMNetworkLotConfiguration;

// The lot editor on one cell dressing a network piece: the working lot is
// mirrored into a network lot configuration, previewed by placing the piece
// itself in the city's corner, and saved as a network lot exemplar.
class cVQMWinNetworkLotEditor : public cVQMWinLotConfigurationEditor
{
public:
    static constexpr uint32 kCLSID = 0x29AB0142;
    // The piece a new network lot dresses.
    static constexpr uint32 kNewLotPiece = 0x00004B00;
    // Pieces of this range are highway pieces.
    static constexpr uint32 kFirstHighwayPiece = 0x02000000;
    static constexpr uint32 kLastHighwayPiece = 0x02FFFFFF;
    static constexpr int kPreviewCells = 3;

    cVQMWinNetworkLotEditor();

    bool Init() override;
    bool Shutdown() override;
    bool WriteLotData() override;
    bool CreateNewLotConfiguration() override;
    bool ReadLotConfigurationExemplar(const cHBPersistResourceKey& key) override;
    void GetDefaultPath(cJXString& path) override;
    void DoEditAreaMenu(int x, int y) override;
    void Refresh3DView() override;

    void UpdateNetworkLotConfiguration();
    void UpdateRegularLotConfiguration();
    bool DoSetNetworkTileUI();
    void DoNetworkCompatibilitiesUI();
    // The compatibilities dialog's controls from the configuration, and back.
    void FillCompatibilities(cVQMLotEditorDialog& dialog);
    void ApplyCompatibilities(cVQMLotEditorDialog& dialog);
    cVQMNetworkLotConfiguration& GetNetworkLotConfiguration() { return *mpNetworkLot; }
    // The tool the preview places the piece with.
    cIVQMNetworkTool* PreviewTool() const;

protected:
    ~cVQMWinNetworkLotEditor() override;

    uint32 ExemplarGroup() const override
    {
        return cVQMLotConfigurationIdentityInfo::kNetworkLotConfigurationGroup;
    }
    void ReloadSavedLotConfiguration(const cHBPersistResourceKey& key) override;
    void NoteSavedAs() override;

private:
    cIVQMNetworkLotManager* NetworkLotManager() const;

    cJXAutoRefCount<cVQMNetworkLotConfiguration> mpNetworkLot;
    cJXAutoRefCount<cIVQMNetworkTool> mpHighwayTool;
};
