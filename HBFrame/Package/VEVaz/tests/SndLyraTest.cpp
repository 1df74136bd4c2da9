/*
 * Exercises the Lyra event layer together with module banks, from loading through to destroying
 * instances. Most tests load EngineLayer, which names targets by bank, module and component id,
 * and then EngineBank, whose arrival resolves those names to indices. Beginning an event creates
 * an instance under a new key and delivers the parameters to it; ending the event uses that key to
 * reach the same instance. Everything passes through the global sndlyra, so the layer goes in
 * before the banks, and the tests read its tables directly to see what was resolved, clamped or
 * refused.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraswap.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/tests/cLyraFixture.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"

namespace
{
constexpr uint16 kBankId = 7;
constexpr uint16 kModuleId = 1;

// Event 0 begins module 1 of bank 7 at its trigger 100; its parameter
// lands on inputs 101 ([0, 100]) then 102 ([10, 50]); its end on trigger
// 103; global 0 on input 104 ([0, 127]).
cLyraLayerBuilder EngineLayer()
{
    cLyraLayerBuilder layer;
    // Entries are numbered in the order they are added. The event below refers to 0 and 1, so its
    // single parameter reaches two inputs, and the global refers to 2. The triggers have a
    // numbering of their own.
    layer.InputParam(0, 100, kBankId, kModuleId, 101);
    layer.InputParam(10, 50, kBankId, kModuleId, 102);
    layer.InputParam(0, 127, kBankId, kModuleId, 104);
    const int32 begin = layer.Trigger(kBankId, kModuleId, 100);
    const int32 end = layer.Trigger(kBankId, kModuleId, 103);
    layer.Event({{0, 1}}, {begin}, {end});
    layer.Global({2});
    return layer;
}

cLyraBankBuilder EngineBank(int16 instances = 4, uint8 version = 8, uint16 id = kBankId)
{
    cLyraBankBuilder bank(id, version);
    // Components get indices 0 to 5 in the order added here, and the tests use those indices:
    // comps[0] is id 100 and comps[5] the sum. A component added by a test comes after them.
    bank.Module(kModuleId, instances, 0, 0);
    bank.Component(100, LYRAKIND_TRIGGER, 0);
    bank.Component(101, LYRAKIND_INPUT, 0);
    bank.Component(102, LYRAKIND_INPUT, 0);
    bank.Component(103, LYRAKIND_TRIGGER, 0);
    bank.Component(104, LYRAKIND_INPUT, 0);
    // Adds the outputs of components 1 and 4, the first event input and the global input, up to a
    // maximum of 1000.
    const int32 sum = bank.Component(105, LYRAKIND_ADD, 2, {{2}, {1000}});
    bank.Link(1, 0, sum, 0);
    bank.Link(4, 0, sum, 1);
    return bank;
}

class SndLyra : public cLyraFixture
{
protected:
    int32 Begin(int32 value)
    {
        // The first value is the event number and the second its parameter. The result is the new
        // key, or an error code if no instance was made.
        const int32 values[] = {0, value};
        return SNDLYRA_beginevent(values, 2);
    }

    // The instance of module 1 with key.
    static LYRAINSTANCE* WithKey(int32 slot, int32 key)
    {
        LYRAMODULE& module = Module(slot);
        // Entries can be null between live instances, so the whole table is searched. Null is
        // returned when the key has no instance, which tests use to see that one has ended.
        for (int32 index = 0; index < module.maxinstances; ++index)
            if (module.instances[index] != nullptr && module.instances[index]->key == key)
                return module.instances[index];
        return nullptr;
    }
};
} // namespace

TEST_F(SndLyra, KeysCountFromZeroAndRestartOnceWrapped)
{
    LoadLayer(EngineLayer());
    // Five instances live at once in this test, more than the default limit of four.
    ASSERT_EQ(AddBank(EngineBank(8)), 0);
    EXPECT_EQ(Begin(1), 0);
    EXPECT_EQ(Begin(1), 1);
    // After the largest int32 the next key is 0 and not a negative number, which would be mistaken
    // for an error code.
    sndlyra.keycounter = INT32_MAX;
    EXPECT_EQ(Begin(1), INT32_MAX);
    EXPECT_EQ(Begin(1), 0);
    EXPECT_EQ(Begin(1), 1);
}

TEST_F(SndLyra, AnEndReachesOnlyTheInstanceOfItsKey)
{
    LoadLayer(EngineLayer());
    const int32 slot = AddBank(EngineBank());
    const int32 first = Begin(1);
    const int32 second = Begin(1);
    ASSERT_NE(WithKey(slot, first), nullptr);
    ASSERT_NE(WithKey(slot, second), nullptr);
    // No tick has run since the begin, so the trigger still shows its 1.
    EXPECT_EQ(WithKey(slot, first)->comps[0].out[0], 1);
    // The end carries a parameter as well, and it is delivered to the keyed instance while the
    // other one keeps its 1.
    const int32 values[] = {0, 7};
    EXPECT_EQ(SNDLYRA_endevent(first, values, 2), 0);
    EXPECT_EQ(WithKey(slot, first)->comps[3].out[0], 1);
    EXPECT_EQ(WithKey(slot, second)->comps[3].out[0], 0);
    EXPECT_EQ(WithKey(slot, first)->comps[1].out[0], 7);
    EXPECT_EQ(WithKey(slot, second)->comps[1].out[0], 1);
}

TEST_F(SndLyra, GlobalsReachInstancesMadeLater)
{
    LoadLayer(EngineLayer());
    const int32 slot = AddBank(EngineBank());
    // No instance exists yet, so the value has to be stored and handed to the one that Begin
    // creates. The layer defines a single global, so number 1 is refused.
    EXPECT_EQ(SNDLYRA_setglobal(0, 90), 0);
    EXPECT_EQ(SNDLYRA_setglobal(1, 90), SNDERR_BADHANDLE);
    const int32 key = Begin(1);
    EXPECT_EQ(WithKey(slot, key)->comps[4].out[0], 90);
    // 300 is clamped to the upper bound of 127 and reaches the live instance at once, before a
    // tick.
    EXPECT_EQ(SNDLYRA_setglobal(0, 300), 0);
    EXPECT_EQ(WithKey(slot, key)->comps[4].out[0], 127);
    Ticks(2);
    EXPECT_EQ(WithKey(slot, key)->comps[5].out[0], 1 + 127);
}

TEST_F(SndLyra, AnInstanceLimitOfOneMakesOneInstance)
{
    LoadLayer(EngineLayer());
    const int32 slot = AddBank(EngineBank(1));
    EXPECT_EQ(Begin(1), 0);
    // The parameter of the second begin belongs to no instance either.
    EXPECT_EQ(Begin(2), SNDERR_NOVOICE);
    EXPECT_EQ(Module(slot).live, 1);
    EXPECT_EQ(Instance(slot, 0)->key, 0);
    EXPECT_EQ(Instance(slot, 0)->comps[1].out[0], 1);
}

TEST_F(SndLyra, ParametersAreClampedOneRangeAfterAnother)
{
    LoadLayer(EngineLayer());
    const int32 slot = AddBank(EngineBank());
    // 250 becomes 100 under [0, 100] and 50 under [10, 50]; -5 below becomes 0 and 10.
    const LYRAINSTANCE* high = WithKey(slot, Begin(250));
    EXPECT_EQ(high->comps[1].out[0], 100);
    EXPECT_EQ(high->comps[2].out[0], 50);
    const LYRAINSTANCE* low = WithKey(slot, Begin(-5));
    EXPECT_EQ(low->comps[1].out[0], 0);
    EXPECT_EQ(low->comps[2].out[0], 10);
}

TEST_F(SndLyra, VersionsSevenAndEightLoadTheSameModules)
{
    LoadLayer(EngineLayer());
    const int32 seven = AddBank(EngineBank(4, 7, kBankId));
    // A different id keeps the two loaded banks apart. The layer has no target in this one, so the
    // instances below are created directly, with a key of 50, and not through an event.
    const int32 eight = AddBank(EngineBank(4, 8, kBankId + 1));
    ASSERT_GE(seven, 0);
    ASSERT_GE(eight, 0);
    const LYRAMODULE& older = Module(seven);
    const LYRAMODULE& newer = Module(eight);
    EXPECT_EQ(older.id, newer.id);
    EXPECT_EQ(older.maxinstances, newer.maxinstances);
    ASSERT_EQ(older.numcomps, newer.numcomps);
    for (int32 index = 0; index < older.numcomps; ++index)
    {
        EXPECT_EQ(older.comps[index].id, newer.comps[index].id);
        EXPECT_EQ(older.comps[index].kind, newer.comps[index].kind);
        EXPECT_EQ(older.comps[index].numoutputs, newer.comps[index].numoutputs);
    }
    EXPECT_EQ(newer.numconnections, 2);
    // Both orders update the sum after what feeds it.
    for (const int32 slot : {seven, eight})
    {
        ASSERT_EQ(SNDLYRAI_createinstance(Module(slot), 50), 0);
        LYRAINSTANCE& instance = *Instance(slot, 0);
        instance.comps[1].out[0] = 3;
        instance.comps[4].out[0] = 4;
        SNDLYRAI_updateinstance(instance);
        EXPECT_EQ(instance.comps[5].out[0], 7) << "slot " << slot;
    }
}

TEST_F(SndLyra, RemovingABankUnresolvesItsTargetsAndReloadingResolvesThem)
{
    LoadLayer(EngineLayer());
    EXPECT_EQ(AddBank(EngineBank(4, 8, 99)), 0); // a bank no target names
    // Bank 99 takes slot 0 but matches no target, so the entries stay unresolved until bank 7
    // arrives in slot 1.
    EXPECT_EQ(sndlyra.inparams[0].resolvedbank, LYRA_NOTLOADED);
    const int32 slot = AddBank(EngineBank());
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(sndlyra.banks[slot]->soundbanks[0], -1);
    EXPECT_EQ(sndlyra.banks[slot]->soundbanks[1], -1);
    EXPECT_EQ(sndlyra.inparams[2].resolvedbank, kBankId);
    // Component ids turn into indices within the module: 104 is the fifth component and 103 the
    // fourth.
    EXPECT_EQ(sndlyra.inparams[2].componentindex, 4);
    EXPECT_EQ(sndlyra.triggers[1].componentindex, 3);
    // Leaves an instance alive, so the bank is removed while in use.
    Begin(1);
    EXPECT_EQ(SNDLYRA_removemodulebank(slot), 0);
    EXPECT_EQ(sndlyra.inparams[0].resolvedbank, LYRA_NOTLOADED);
    EXPECT_EQ(sndlyra.triggers[0].resolvedbank, LYRA_NOTLOADED);
    EXPECT_EQ(Begin(1), SNDERR_BADHANDLE);
    // The freed slot is used again, and the targets resolve without reloading the layer.
    EXPECT_EQ(AddBank(EngineBank()), slot);
    EXPECT_EQ(sndlyra.triggers[0].resolvedbank, kBankId);
}

TEST_F(SndLyra, AListTwoEventsShareIsConvertedOnce)
{
    cLyraLayerBuilder layer = EngineLayer();
    // The last argument makes the second event use the parameter list of the first.
    layer.Event({{0, 1}}, {}, {}, true);
    LoadLayer(layer);
    // Three trigger lists per event, one global list and one shared
    // parameter list.
    EXPECT_EQ(LYRAI_swapcount(LYRASWAP_ENUMLISTS), 3 + 3 + 1 + 1);
    EXPECT_EQ(sndlyra.events[1].params[0].count, 2);
}

TEST_F(SndLyra, SixteenModuleBanksAtMost)
{
    LoadLayer(EngineLayer());
    for (int32 index = 0; index < LYRA_MAXBANKS; ++index)
        ASSERT_EQ(AddBank(EngineBank(1, 8, static_cast<uint16>(20 + index))), index);
    EXPECT_EQ(AddBank(EngineBank()), SNDERR_NOVOICE);
}

TEST_F(SndLyra, AFailedSecondSoundBankTakesTheFirstWithIt)
{
    LoadLayer(EngineLayer());
    cLyraBankBuilder bank = EngineBank();
    bank.SoundBank(cSndBankBuilder().Patch().Mono16(std::vector<int16>(10, 1), false).Build());
    std::vector<uint8> broken = cSndBankBuilder().Patch().Value(130, 9, 1).Build();
    bank.SoundBank(broken);
    EXPECT_EQ(AddBank(bank), SNDERR_BADHANDLE);
    // The first sound bank had loaded, so the failure of the second must release it again; a
    // leftover would still be valid at index 0.
    EXPECT_EQ(SNDBANKI_valid(0), SNDERR_BADHANDLE);
    EXPECT_EQ(sndlyra.banks[0], nullptr);
}

TEST_F(SndLyra, DataThatDoesNotHoldTogetherIsRefused)
{
    LoadLayer(EngineLayer());
    const auto kind = [](uint8 number)
    {
        cLyraBankBuilder bank(kBankId);
        bank.Module(1, 1, 0, 0);
        bank.Component(1, LYRAKIND_TRIGGER, 0);
        // The doubtful kind follows a valid trigger, so the refusal is due to this component
        // alone.
        bank.Component(2, number, 0);
        return bank.Build();
    };
    std::vector<std::pair<std::string, std::vector<uint8>>> cases;
    for (const uint8 number : {0, 26, 27, 33, 200})
        cases.emplace_back("kind " + std::to_string(number), kind(number));
    cLyraBankBuilder badLink(kBankId);
    badLink.Module(1, 1, 0, 0);
    badLink.Component(1, LYRAKIND_TRIGGER, 0);
    // Points at component 5 of a module that has one component. The link further down names input
    // 4 of a component with one input.
    badLink.Link(0, 0, 5, 0);
    cases.emplace_back("link past the components", badLink.Build());
    cLyraBankBuilder badInput(kBankId);
    badInput.Module(1, 1, 0, 0);
    badInput.Component(1, LYRAKIND_TRIGGER, 0);
    badInput.Component(2, LYRAKIND_WARP, 1);
    badInput.Link(0, 0, 1, 4);
    cases.emplace_back("link past the inputs", badInput.Build());
    cLyraBankBuilder badTable(kBankId);
    badTable.Module(1, 1, 0, 0);
    badTable.Component(1, LYRAKIND_TABLE, 1, {{0x7FFF0000}, {50}});
    cases.emplace_back("table past the end", badTable.Build());
    std::vector<uint8> truncated = EngineBank().Build();
    // The header still states the full size, 8 bytes more than are passed in.
    truncated.resize(truncated.size() - 8);
    cases.emplace_back("shorter than its size", truncated);
    std::vector<uint8> modules = EngineBank().Build();
    modules[12] = 0x40;
    cases.emplace_back("more modules than it holds", modules);
    for (const auto& [what, bytes] : cases)
    {
        mBanks.push_back(bytes);
        EXPECT_EQ(
            SNDLYRA_addmodulebank(mBanks.back().data(), static_cast<int32>(bytes.size()), "", 0, nullptr),
            SNDERR_BADHANDLE)
            << what;
    }
    // A refused bank must not leave a slot occupied, whichever check turned it down.
    for (LYRAMODULEBANK* bank : sndlyra.banks)
        EXPECT_EQ(bank, nullptr);
    std::vector<uint8> layer = EngineLayer().Build();
    EXPECT_EQ(SNDLYRA_addsystem(layer.data(), 31), SNDERR_BADHANDLE);
    layer[24] = 0xF0; // the event table leaves the layer
    EXPECT_EQ(SNDLYRA_addsystem(layer.data(), static_cast<int32>(layer.size())), SNDERR_BADHANDLE);
    // A refused layer leaves no system loaded, although one was loaded at the start of the test.
    EXPECT_EQ(sndlyra.loaded, 0);
}

TEST_F(SndLyra, EventsSentByEventsNestAtMostEightDeep)
{
    cLyraLayerBuilder layer;
    layer.Event({}, {layer.Trigger(kBankId, kModuleId, 100)}, {});
    LoadLayer(layer);
    cLyraBankBuilder bank(kBankId);
    // Room for 20 instances, so it is the depth limit and not the instance limit that ends the
    // chain.
    bank.Module(kModuleId, 20, 1, 0);
    bank.Component(100, LYRAKIND_TRIGGER, 0);
    const int32 value = bank.Component(101, LYRAKIND_STATIC, 0, {{5}});
    // The constant 5 on its input makes each new instance begin event 0 again, which creates the
    // next instance. The whole chain runs inside the one beginevent call below, without a tick.
    const int32 send = bank.Component(102, LYRAKIND_SENDEVENT, 1, {{1}, {0}});
    bank.Link(value, 0, send, 0);
    const int32 slot = AddBank(bank);
    const int32 values[] = {0};
    EXPECT_EQ(SNDLYRA_beginevent(values, 1), 0);
    EXPECT_EQ(Module(slot).live, LYRA_MAXSENDDEPTH);
}

TEST_F(SndLyra, ADestroyComponentEndsItsInstance)
{
    LoadLayer(EngineLayer());
    cLyraBankBuilder bank = EngineBank();
    const int32 destroy = bank.Component(106, LYRAKIND_DESTROY, 1);
    // Feeds the end trigger, component 3, into the destroy component. The first tick leaves the
    // instance alone because that trigger is still 0; the tick after endevent removes it.
    bank.Link(3, 0, destroy, 0);
    const int32 slot = AddBank(bank);
    const int32 key = Begin(1);
    Ticks(1);
    EXPECT_NE(WithKey(slot, key), nullptr);
    const int32 values[] = {0, 1};
    SNDLYRA_endevent(key, values, 2);
    Ticks(1);
    EXPECT_EQ(WithKey(slot, key), nullptr);
    // The key no longer names an instance, so destroying it by hand reports an error.
    EXPECT_EQ(SNDLYRAI_destroyinstance(Module(slot), key), SNDERR_DRIVER);
}
