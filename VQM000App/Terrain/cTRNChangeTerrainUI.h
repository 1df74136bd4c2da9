#pragma once
#include "VQM000App/Terrain/cTRNLayoutPrompt.h"

// The landscape tools' dialog for changing the whole terrain: a choice of
// options and an OK button.
class cTRNChangeTerrainUI : public cTRNLayoutPrompt
{
public:
    static constexpr uint32 kLayoutInstance = 0x69189A5F;
    static constexpr uint32 kWindowID = 0x10000001;
    static constexpr uint32 kOptionGroupID = 16;
    static constexpr uint32 kOKButtonID = 11;

    cTRNChangeTerrainUI() : cTRNLayoutPrompt(kLayoutInstance, kWindowID) {}

    // Whether the player closed it with OK; then choice is the one made,
    // 0 for the option group's first option.
    bool DoDialog(int& choice);

protected:
    ~cTRNChangeTerrainUI() override = default;

    bool ClosesWith(uint32 control) const override { return control == kOKButtonID; }
    void BeforeRun(cIHBWin& window) override;
    void AfterRun(cIHBWin& window, uint64 result) override;

private:
    int mChoice = 0;
};
