#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/Terrain/cTRNLayoutPrompt.h"

#include <set>

// Lists the plug-in packs a city needs but the installation lacks; closed
// with its one button.
class cVQMMissingPluginPacksDialog : public cTRNLayoutPrompt
{
public:
    static constexpr uint32 kLayoutInstance = 0xEA89B6C3;
    static constexpr uint32 kWindowID = 0x2A5CFB2C;
    static constexpr uint32 kCloseButtonID = 0xAA89FAF5;
    static constexpr uint32 kPackListID = 0x6A89FB3A;
    static constexpr uint32 kLineTextGroup = 0x6A231EAA;
    static constexpr uint32 kLineTextInstance = 0x6A89C0D9;

    cVQMMissingPluginPacksDialog();

    // Whether the player closed it with its button.
    bool DoDialog(const std::set<uint32>& packs);

protected:
    ~cVQMMissingPluginPacksDialog() override = default;

    bool ClosesWith(uint32 control) const override;
    void BeforeRun(cIHBWin& window) override;

private:
    const std::set<uint32>* mpPacks = nullptr;
};
