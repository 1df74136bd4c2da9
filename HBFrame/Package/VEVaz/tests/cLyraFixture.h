/*
 * Runs the audio-event engine on top of a library whose critical section the base fixture holds.
 * Builders turn into byte images that the fixture owns and hands to the engine; a test then looks
 * at modules and instances directly in the global engine state. Time passes there only when the
 * test asks for ticks.
 */
#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrainstance.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/tests/cLyraDataBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndHeldLibraryFixture.h"

#include <list>

// The audio-event engine over the held library; the test steps it itself.
class cLyraFixture : public cSndHeldLibraryFixture
{
protected:
    void TearDown() override
    {
        // The engine goes first, while the critical section is still held and the layer and bank
        // bytes still exist; the base teardown then leaves the section.
        SNDLYRA_removesystem();
        cSndHeldLibraryFixture::TearDown();
    }

    void LoadLayer(const cLyraLayerBuilder& layer)
    {
        mLayer = layer.Build();
        ASSERT_EQ(SNDLYRA_addsystem(mLayer.data(), static_cast<int32>(mLayer.size())), 0);
    }

    // Adds the module bank, kept alive by the fixture; its slot or code.
    int32 AddBank(const cLyraBankBuilder& bank)
    {
        // The bytes are stored before their address is taken, and a list never moves the entries
        // it already holds.
        mBanks.push_back(bank.Build());
        return SNDLYRA_addmodulebank(mBanks.back().data(), static_cast<int32>(mBanks.back().size()), "", 0,
                                     nullptr);
    }

    static LYRAMODULE& Module(int32 slot, int32 module = 0) { return sndlyra.banks[slot]->modules[module]; }

    static LYRAINSTANCE* Instance(int32 slot, int32 index, int32 module = 0)
    {
        return Module(slot, module).instances[index];
    }

    static void Ticks(int32 count)
    {
        for (int32 tick = 0; tick < count; ++tick)
            LYRAI_timerupdate();
    }

    std::vector<uint8> mLayer;
    std::list<std::vector<uint8>> mBanks;
};
