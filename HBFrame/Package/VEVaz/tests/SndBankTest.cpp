/*
 * Checks banks from raw tag bytes up to playing voices. The stream tests pass hand-written bytes
 * to the timbre reader and look at the fields or the error it gives. The fixture tests build whole
 * banks, add them to the library, play patches and inspect the shared state in sndgs. Since that
 * state is global, tests that change settings or callbacks put them back before they end.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpatch.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtimbre.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndHeldLibraryFixture.h"

#include <string>

namespace
{
// Starts each test with default play options, which a test then changes field by field.
class SndBanks : public cSndHeldLibraryFixture
{
protected:
    void SetUp() override
    {
        cSndHeldLibraryFixture::SetUp();
        SNDplaysetdef(&mOptions);
    }

    // Adds the bank, kept alive by the fixture; the slot or the code.
    int32 Add(const std::vector<uint8>& bank)
    {
        // The library goes on using the bank's bytes after the add. Growing mBanks moves the inner
        // vectors but not their heap storage, so pointers given out earlier stay valid.
        mBanks.push_back(bank);
        int32 slot = -1;
        const int32 added = SNDbankadd(&slot, mBanks.back().data(), static_cast<int32>(mBanks.back().size()));
        return added == SNDBANK_OK ? slot : added;
    }

    static std::vector<int16> Tone() { return std::vector<int16>(2205, 1000); }

    SNDPLAYOPTS mOptions{};
    std::vector<std::vector<uint8>> mBanks;
};

// Treats the stream as a complete bank with its first tag at offset 0, so offsets and lengths in
// the tags are checked against the stream's own size.
SNDTIMBRE ReadOne(const std::vector<uint8>& stream, int32* result = nullptr)
{
    SNDTIMBRE timbre{};
    int32 next = 0;
    const int32 read = SNDI_readtimbre(stream.data(), static_cast<int32>(stream.size()), 0, &timbre, &next);
    if (result != nullptr)
        *result = read;
    return timbre;
}

std::vector<int16> Frames(size_t count)
{
    return std::vector<int16>(count, 1000);
}

// One patch with one looping mono timbre of 2205 frames, which is the smallest bank most tests
// here need.
std::vector<uint8> MonoPatchBank()
{
    return cSndBankBuilder().Patch().Mono16(Frames(2205), true).Build();
}
} // namespace

// The first byte is the most significant, and its top bit is the sign at any width: 0x80 alone is
// -128, while 0x80 0x00 is -32768. The last case has a clear top bit in four bytes and so stays
// 65535.
TEST(SndTagStream, ValuesAreBigEndianAndSignExtendedBelowFourBytes)
{
    struct sCase
    {
        std::vector<uint8> bytes;
        int32 value;
    } const cases[] = {
        {{0x80}, -128},
        {{0x7F}, 127},
        {{0x80, 0x00}, -32768},
        {{0x01, 0x02}, 0x102},
        {{0x80, 0x00, 0x00}, -8388608},
        {{0x80, 0x00, 0x00, 0x00}, INT32_MIN},
        {{0x00, 0x00, 0xFF, 0xFF}, 0xFFFF},
    };
    for (const sCase& item : cases)
        EXPECT_EQ(SNDI_tagvalue(item.bytes.data(), static_cast<int32>(item.bytes.size())), item.value)
            << item.bytes.size() << " bytes";
}

TEST(SndTagStream, AnEndAloneGivesTheDefaultTimbre)
{
    int32 result = 0;
    const SNDTIMBRE timbre = ReadOne({0xFC, 0xFE}, &result);
    EXPECT_EQ(result, SNDTIMBRE_LAST);
    EXPECT_EQ(timbre.rate, 22050);
    EXPECT_EQ(timbre.format, 10);
    EXPECT_EQ(timbre.channels, 1);
    EXPECT_EQ(timbre.volume, 127);
    EXPECT_EQ(timbre.rootkey, 60);
    EXPECT_EQ(timbre.pan, 64);
    EXPECT_EQ(timbre.highkey, 127);
    EXPECT_EQ(timbre.highvelocity, 127);
    EXPECT_EQ(timbre.platformvalue, -1);
    EXPECT_EQ(timbre.loopstart, -1);
    EXPECT_EQ(timbre.loopend, -1);
    ASSERT_NE(timbre.envelope, nullptr);
    EXPECT_EQ(timbre.envpoints, 1);
    // The default envelope is a single point that holds full level for the longest positive 32-bit
    // tick count.
    EXPECT_EQ(timbre.envelope[0].ticks, 0x7FFFFFFFu);
    EXPECT_EQ(timbre.envelope[0].level, 127);
}

TEST(SndTagStream, ALongLengthSkipsItsWholePayload)
{
    // A length byte of 0xFF announces a four-byte length: 0x0000012C is 300.
    std::vector<uint8> stream = {20, 0xFF, 0x00, 0x00, 0x01, 0x2C};
    stream.insert(stream.end(), 300, 132); // looks like rate tags, but is payload
    // The real rate follows the payload: 0x2B11 is 11025. Had the reader stopped short, it would
    // have read filler bytes as tags.
    const std::vector<uint8> rest = {132, 2, 0x2B, 0x11, 0xFE};
    stream.insert(stream.end(), rest.begin(), rest.end());
    const SNDTIMBRE timbre = ReadOne(stream);
    EXPECT_EQ(timbre.rate, 11025);
    ASSERT_EQ(timbre.numuserdata, 1);
    EXPECT_EQ(timbre.userdata[0].length, 300);
}

TEST(SndTagStream, LegacyFlagsGiveTheRenderModeOnlyWithoutOne)
{
    EXPECT_EQ(ReadOne({161, 1, 0xC1, 0xFE}).rendermode, 0x61);
    // The explicit mode wins although the flags come after it in the stream, so the reader must
    // not simply let the last tag decide.
    EXPECT_EQ(ReadOne({140, 2, 0x00, 0x14, 161, 1, 0xC1, 0xFE}).rendermode, 0x14);
}

// Each stream breaks one rule, and the reader must answer with an error rather than read outside
// the bytes. Loop ends are inclusive, so with 10 frames the last valid loop end is 9 and the value
// 10 is refused. The one-byte table offset 0x80 is sign-extended to -128 and lies before the
// start.
TEST(SndTagStream, DataThatDoesNotHoldTogetherIsRefused)
{
    const struct
    {
        std::string what;
        std::vector<uint8> stream;
    } cases[] = {
        {"no end", {14, 1, 100}},
        {"payload past the end", {14, 9, 100, 0xFE}},
        {"long length past the end", {20, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"five channels", {130, 1, 5, 0xFE}},
        {"no channels", {130, 1, 0, 0xFE}},
        {"envelope table past the end", {9, 1, 2, 25, 1, 0x40, 0xFE}},
        {"curve table before the start", {18, 1, 0x80, 0xFE}},
        {"loop end past the sample", {133, 1, 10, 135, 1, 10, 0xFE}},
        {"loop start after its end", {133, 1, 10, 134, 1, 5, 135, 1, 4, 0xFE}},
        {"data offset past the bank", {133, 1, 10, 136, 2, 0x10, 0x00, 0xFE}},
        {"no envelope points", {9, 1, 0, 25, 1, 0x02, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& item : cases)
    {
        int32 result = 0;
        ReadOne(item.stream, &result);
        EXPECT_EQ(result, SNDERR_BADHANDLE) << item.what;
    }
}

TEST_F(SndBanks, ABankThatDoesNotHoldTogetherRegistersNothing)
{
    std::vector<uint8> badPatch = MonoPatchBank();
    badPatch[20] = 0xF0; // the first patch's offset leaves the bank
    std::vector<uint8> truncated = MonoPatchBank();
    truncated.resize(40);
    std::vector<uint8> manySlots = MonoPatchBank();
    manySlots[6] = 0xFF;
    for (const std::vector<uint8>* bank : {&badPatch, &truncated, &manySlots})
        EXPECT_EQ(Add(*bank), SNDERR_BADHANDLE);
    // Nineteen bytes end before the first patch offset at byte 20. The data comes from mBanks[0],
    // which exists because Add stores a bank even when the library refuses it.
    EXPECT_EQ(SNDbankadd(nullptr, mBanks[0].data(), 19), SNDERR_BADHANDLE);
    // Getting slot 0 proves that none of the refused banks took a slot.
    EXPECT_EQ(Add(MonoPatchBank()), 0);
}

// Slots are given out from 0 to 15. A removed slot is the next one handed out, and removing -1
// clears all the banks, after which slot 0 is no longer valid.
TEST_F(SndBanks, SlotsRunOutAtTheSeventeenthBank)
{
    for (int32 index = 0; index < 16; ++index)
        ASSERT_EQ(Add(MonoPatchBank()), index);
    EXPECT_EQ(Add(MonoPatchBank()), SNDERR_NOVOICE);
    EXPECT_EQ(SNDbankremove(3), 0);
    EXPECT_EQ(Add(MonoPatchBank()), 3);
    EXPECT_EQ(SNDbankremove(-1), 0);
    EXPECT_EQ(SNDBANKI_valid(0), SNDERR_BADHANDLE);
}

TEST_F(SndBanks, BadSlotsAndPatchesAreRefused)
{
    const int32 slot = Add(cSndBankBuilder().Patch().Mono16(Frames(100), false).EmptySlot().Build());
    ASSERT_EQ(slot, 0);
    // Patch 1 is an empty slot within the table, while patch 2 lies past its end; both give the
    // same error.
    EXPECT_EQ(SNDBANK_play(slot, 1, &mOptions), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDBANK_play(slot, 2, &mOptions), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDBANK_play(slot, -1, &mOptions), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDBANK_play(5, 0, &mOptions), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDbankremove(5), SNDERR_BADHANDLE);
    // A busy bank gets its own code from SNDBANKI_valid, but playing from it reports a bad handle
    // like any other unusable slot.
    sndgs.banks[slot].busy = 1;
    EXPECT_EQ(SNDBANKI_valid(slot), SNDERR_BANKFILLING);
    EXPECT_EQ(SNDBANK_play(slot, 0, &mOptions), SNDERR_BADHANDLE);
    sndgs.banks[slot].busy = 0;
    EXPECT_GE(SNDBANK_play(slot, 0, &mOptions), 0);
}

TEST_F(SndBanks, PlayingFillsTheVoiceFromTimbreAndOptions)
{
    const int32 slot = Add(cSndBankBuilder()
                               .Patch()
                               .Mono16(Frames(2205), true)
                               .Value(14, 100, 1)
                               .Value(7, 48, 1)
                               .Value(16, 30, 2)
                               .Value(12, 0, 1)
                               .Build());
    mOptions.volume = 90;
    mOptions.velocity = 127;
    mOptions.key = 60;
    mOptions.timemult = 0;
    const int32 handle = SNDBANK_play(slot, 0, &mOptions);
    ASSERT_GE(handle, 0);
    const SNDVOICE& voice = sndgs.voices[SNDVOICEI_get(handle)];
    // The key played lies 12 above the root key of 48, and each key counts 100, so 1200 is added
    // to the timbre's own 30.
    EXPECT_EQ(voice.detune, 30 + 1200);
    EXPECT_EQ(voice.notevol, 100);
    // The fade level carries 16 fractional bits, so volume 90 is stored as 90 * 65536.
    EXPECT_EQ(voice.fadelevel, 90 << 16);
    EXPECT_EQ(voice.timemult, 0x1000); // a zero multiplier plays at the nominal rate
    EXPECT_EQ(voice.length, 2205);
    // The loop end names the last frame played, one less than the length.
    EXPECT_EQ(voice.loopend, 2204);
    EXPECT_EQ(voice.format, 7);
    EXPECT_EQ(voice.bank, slot);
    // A single timbre needs no group, so its key stays 0; layered timbres get a shared nonzero
    // one.
    EXPECT_EQ(voice.groupkey, 0);
    EXPECT_EQ(voice.rendermode, SNDRENDER_DEFAULT);
}

// Detune, key and bend are all pushed up together. The bend of 255 is cut to 127, and the pitch
// stops at the value for 48000 cents, or 40 octaves.
TEST_F(SndBanks, PitchesPastTheTopPlayAtTheTop)
{
    const int32 slot = Add(cSndBankBuilder()
                               .Patch()
                               .Mono16(Frames(100), true)
                               .Value(16, 0x7FFF, 2)
                               .Value(10, 127, 1)
                               .Table(23, std::vector<uint8>(128, 127))
                               .Build());
    mOptions.key = 127;
    mOptions.pitchbend = 255;
    const int32 handle = SNDBANK_play(slot, 0, &mOptions);
    ASSERT_GE(handle, 0);
    const SNDVOICE& voice = sndgs.voices[SNDVOICEI_get(handle)];
    EXPECT_EQ(voice.pitchbend, 127);
    EXPECT_EQ(voice.pitch, iSNDdetunetolinear(1200 * 40));
}

TEST_F(SndBanks, LayersShareAGroupKeyAndStopTogether)
{
    const int32 slot =
        Add(cSndBankBuilder().Patch().Mono16(Frames(2205), true).Timbre().Mono16(Frames(2205), true).Build());
    const int32 handle = SNDBANK_play(slot, 0, &mOptions);
    ASSERT_GE(handle, 0);
    std::vector<const SNDVOICE*> layers;
    // The handle names just one layer, so the test finds both by scanning for voices that are not
    // free.
    for (int32 index = 0; index < sndgs.numvoices; ++index)
        if (sndgs.voices[index].state != SNDVOICE_FREE)
            layers.push_back(&sndgs.voices[index]);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_NE(layers[0]->groupkey, 0);
    EXPECT_EQ(layers[0]->groupkey, layers[1]->groupkey);
    const SNDVOICE& returned = sndgs.voices[SNDVOICEI_get(handle)];
    // Which layer the handle names is not assumed: the test requires that it is the one with
    // lastflag set.
    const SNDVOICE& other = &returned == layers[0] ? *layers[1] : *layers[0];
    EXPECT_EQ(returned.lastflag, 1);
    EXPECT_EQ(other.lastflag, 0);
    // Stopping through one handle must free both layers.
    SNDstop(handle);
    EXPECT_EQ(layers[0]->state, SNDVOICE_FREE);
    EXPECT_EQ(layers[1]->state, SNDVOICE_FREE);
}

TEST_F(SndBanks, OnlyTimbresWhoseRangesTakeTheOptionsPlay)
{
    const int32 slot = Add(cSndBankBuilder()
                               .Patch()
                               .Mono16(Frames(100), false)
                               .Value(3, 70, 1)
                               .Timbre()
                               .Mono16(Frames(100), false)
                               .Value(2, 50, 1)
                               .Build());
    // At the default key 60 and velocity 127 neither timbre accepts the note. Lowering the
    // velocity alone is enough to let one play.
    EXPECT_EQ(SNDBANK_play(slot, 0, &mOptions), SNDERR_NOVOICE);
    mOptions.velocity = 40;
    EXPECT_GE(SNDBANK_play(slot, 0, &mOptions), 0);
}

TEST_F(SndBanks, RemovingABankStopsItsVoices)
{
    const int32 kept = Add(MonoPatchBank());
    const int32 removed = Add(MonoPatchBank());
    const int32 keptHandle = SNDBANK_play(kept, 0, &mOptions);
    const int32 removedHandle = SNDBANK_play(removed, 0, &mOptions);
    EXPECT_EQ(SNDbankremove(removed), 0);
    // The handle goes stale along with its voice, while the voice of the other bank keeps playing.
    EXPECT_EQ(SNDVOICEI_get(removedHandle), SNDERR_BADHANDLE);
    EXPECT_GE(SNDVOICEI_get(keptHandle), 0);
}

TEST_F(SndBanks, HeaderCopyMovesTheBanksPatches)
{
    const int32 slot = Add(MonoPatchBank());
    const int32 size = SNDbankheadersize(slot);
    ASSERT_GT(size, 20);
    std::vector<uint8> copy(static_cast<size_t>(size));
    EXPECT_EQ(SNDbankheadercopy(copy.data(), slot), 0);
    // The slot now points into the caller's copy and its length shrinks to the header. The copy
    // must therefore outlive the slot, which is why the bank is removed before the vector goes out
    // of scope.
    EXPECT_EQ(sndgs.banks[slot].data, copy.data());
    EXPECT_EQ(sndgs.banks[slot].length, size);
    // The samples stayed behind, so the copy alone no longer plays.
    EXPECT_EQ(SNDBANK_play(slot, 0, &mOptions), SNDERR_NOVOICE);
    EXPECT_EQ(SNDbankremove(slot), 0);
}

TEST_F(SndBanks, UserDataIsReportedLastTagFirst)
{
    // The callback has to be a plain function pointer, so the lambda cannot capture; a static list
    // is still within its reach. It is cleared because it would outlast a repeated run.
    static std::vector<std::pair<int32, uint8>> sSeen;
    sSeen.clear();
    sndgs.usercallbacks[0] = reinterpret_cast<void*>(
        +[](const SNDUSERDATAEVENT& record) { sSeen.emplace_back(record.event, record.payload[0]); });
    sndgs.numusercallbacks = 1;
    const int32 slot =
        Add(cSndBankBuilder().Patch().Mono16(Frames(100), false).Payload(20, {1}).Payload(20, {2}).Build());
    EXPECT_GE(SNDBANK_play(slot, 0, &mOptions), 0);
    EXPECT_EQ(SNDbankremove(slot), 0);
    // The first number is the event: 0 from adding, 1 from playing, 2 from removing. Within each,
    // the payload 2 of the later tag comes before the payload 1 of the earlier one.
    const std::vector<std::pair<int32, uint8>> expected = {{0, 2}, {0, 1}, {1, 2}, {1, 1}, {2, 2}, {2, 1}};
    EXPECT_EQ(sSeen, expected);
    sndgs.numusercallbacks = 0;
}

TEST_F(SndBanks, PlayOptionDefaults)
{
    SNDPLAYOPTS options;
    // Filling with 0x55 exposes a field the call leaves alone, since none of the expected values
    // consists of that byte.
    std::memset(&options, 0x55, sizeof(options));
    EXPECT_EQ(SNDplaysetdef(&options), 0);
    EXPECT_EQ(options.volume, 127);
    EXPECT_EQ(options.pitchbend, 64);
    EXPECT_EQ(options.key, 60);
    EXPECT_EQ(options.velocity, 127);
    EXPECT_EQ(options.drylevel, 127);
    EXPECT_EQ(options.fxsend, 127);
    EXPECT_EQ(options.azimuth, 0);
    EXPECT_EQ(options.pitchmult, 0x1000);
    EXPECT_EQ(options.timemult, 0x1000);
    EXPECT_EQ(options.lowpass, 0xFFFF);
    EXPECT_EQ(options.highpass, 0);
}

// The cursor walks through the configured modes and yields those that suit the timbre. A timbre
// mode of 0 asks for nothing, so channel count alone decides; two channels rule out the first
// mode, which has SNDRENDER_HWSTATIC. A request that no configured mode meets gives an empty list.
TEST_F(SndBanks, RenderModesFitTheTimbre)
{
    SNDSETTINGS& settings = sndgs.options.settings;
    const SNDSETTINGS saved = settings;
    settings.nummodes = 3;
    settings.modes[0] = SNDRENDER_DIRECTSOUND | SNDRENDER_POSITIONAL | SNDRENDER_HWSTATIC;
    settings.modes[1] = SNDRENDER_DIRECTSOUND | SNDRENDER_PLACE1 | SNDRENDER_HWSTREAM;
    settings.modes[2] = SNDRENDER_DEFAULT;
    const struct
    {
        uint16 timbreMode;
        uint8 channels;
        std::vector<uint16> fitting;
    } cases[] = {
        {0, 1, {settings.modes[0], settings.modes[1], settings.modes[2]}},
        {0, 2, {settings.modes[1], settings.modes[2]}},
        {SNDRENDER_SOFTWARE, 1, {settings.modes[2]}},
        {SNDRENDER_DIRECTSOUND | SNDRENDER_HWSTATIC, 1, {settings.modes[0]}},
        {SNDRENDER_PLACE2, 1, {}},
    };
    for (const auto& item : cases)
    {
        SNDTIMBRE timbre{};
        timbre.rendermode = item.timbreMode;
        timbre.channels = item.channels;
        std::vector<uint16> fitting;
        int32 cursor = 0;
        // Each call resumes where the cursor stands, and a mode of 0 ends the walk.
        while (const uint16 mode = SNDI_validrendermode(&cursor, timbre))
            fitting.push_back(mode);
        EXPECT_EQ(fitting, item.fitting) << item.timbreMode << " x" << int(item.channels);
    }
    // The checks in the loop do not leave the test on failure, so the saved settings are put back
    // either way.
    settings = saved;
}
