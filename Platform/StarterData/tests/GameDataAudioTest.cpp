// The game audio's starter data as the game reads it: the tuning and the
// radio's playlists, the stations' folders and songs, the looping sounds'
// tracks and tones, and the car's engine in the audio-event engine.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndVoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/tests/cLyraFixture.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/tests/CueRecords.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "Platform/StarterData/Audio/GameDataAudioTuning.h"
#include "Platform/StarterData/Audio/GameDataEngineSound.h"
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"
#include "Platform/StarterData/Audio/GameDataRadioStations.h"
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Audio/GameDataTracks.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/StarterData/tests/WrittenExemplars.h"
#include "VQMAudio/Manager/cVQMAudioSoundTuning.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;

// The copies of these three exemplars are later looked up by instance alone, so the three instance
// IDs must differ from each other. Two equal ones would leave fewer than the three copies the
// first test asserts.
const cHBPersistResourceKey kSoundTuningKey{cIKZResExemplar::kType, Folder::kAudioTuningGroup,
                                            Folder::kSoundTuningInstance};
const cHBPersistResourceKey kRadioTunerKey{cIKZResExemplar::kType, Folder::kAudioTuningGroup,
                                           Folder::kRadioTunerInstance};
const cHBPersistResourceKey kCarKey{cIKZResExemplar::kType, Folder::kTrafficExemplarGroup,
                                    Folder::kCarExemplarInstance};

cHBPersistResourceKey PlaylistKey(const Folder::tRadioStation& station)
{
    return {cIKZResExemplar::kType, Folder::kPlaylistGroup, station.playlistInstance};
}

// The bytes of one record of a written package; empty when it has none.
std::vector<uint8> RecordBytes(const std::filesystem::path& package, const cHBPersistResourceKey& key)
{
    // The package is opened directly by its path, not through a resource manager, so the caller
    // gets the record's bytes as they are stored, with no factory in between.
    cJXAutoRefCount<cHBDBSegmentPackedFile> file(new cHBDBSegmentPackedFile);
    std::vector<uint8> bytes;
    if (file->Init() && file->SetPath(cJXString(package.c_str())) && file->Open(true, false))
    {
        uint32 size = file->GetRecordSize(key);
        bytes.resize(size);
        // A size of zero means there is nothing to read, and a failed read may leave the buffer
        // partly filled. Both give an empty vector, so callers need only one check.
        if (size == 0 || !file->ReadRecord(key, bytes.data(), size))
            bytes.clear();
        file->Close();
    }
    // Shutdown runs on every path, also when the file could not be opened, whereas Close belongs
    // to a successful Open.
    file->Shutdown();
    return bytes;
}

// The vector starts empty and the result of the read is dropped, so a caller that compares it with
// expected values needs no separate check that the property exists.
std::vector<float> Floats(const cIKZPropertyHolder& holder, uint32 property)
{
    std::vector<float> values;
    cKZPropertyHelp::GetPropertyValue(&holder, property, values);
    return values;
}

template <size_t N> std::vector<float> Floats(const float (&values)[N])
{
    return {std::begin(values), std::end(values)};
}

// The amplitude of one frequency over samples of full scale 32768 (Goertzel).
double ToneAmplitude(const std::vector<int16>& samples, size_t start, size_t count, double frequency,
                     double rate)
{
    // The recurrence below needs only this one factor for the chosen frequency, so a single tone
    // is measured without a full transform. The caller must keep start + count within the samples,
    // and count above zero, since the result is divided by it.
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double previous = 0.0, before = 0.0;
    for (size_t index = start; index < start + count; ++index)
    {
        // Dividing by 32768 brings a 16-bit sample into the range from -1 to just under 1, so the
        // amplitude returned is a fraction of full scale.
        const double next = samples[index] / 32768.0 + coefficient * previous - before;
        before = previous;
        previous = next;
    }
    // This is the squared magnitude of the frequency's component. A sine of amplitude 0.5 over
    // 1000 samples, in whole periods, has a magnitude of 250, and 2 * 250 / 1000 gives back 0.5.
    const double power = previous * previous + before * before - coefficient * previous * before;
    // Rounding can push a power near zero slightly below it, and the square root would then be
    // NaN, so it is held at zero.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / double(count);
}
} // namespace

TEST(GameDataAudio, TheTuningTheTunerAndTheCarsBankReadBack)
{
    auto copies = ReadWrittenExemplarCopies("-audio-tuning", {kSoundTuningKey, kRadioTunerKey, kCarKey});
    ASSERT_EQ(copies.size(), 3u);
    const cIKZPropertyHolder& tuning = *copies[Folder::kSoundTuningInstance];
    cVQMAudioSoundTuning sounds;
    sounds.Read(&tuning);
    EXPECT_EQ(sounds.GetMaxInstancesPerSound(), 3u);
    EXPECT_EQ(sounds.GetMaxPlayingOneOffs(), 10u);
    EXPECT_FLOAT_EQ(sounds.CrowdFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(sounds.CrowdFactor(10), 0.5f);
    EXPECT_GT(sounds.CrowdFactor(100), 0.0f) << "a crowd is never silenced";

    // The values are compared exactly, without a tolerance. That works because each is a float
    // without rounding, such as 1.625, the last of the thresholds that halve from 26.
    const std::pair<uint32, std::vector<float>> listener[] = {
        {Folder::kRolloffProperty, {4.0f}},
        {Folder::kZoomDistancesProperty, {1336.0f, 667.0f, 333.0f, 145.0f, 73.0f}},
        {Folder::kZoomDistanceMultipliersProperty, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {Folder::kZoomDistanceScaleProperty, {1.0f}},
        {Folder::kMovementThresholdsProperty, {26.0f, 13.0f, 6.5f, 3.25f, 1.625f}},
    };
    for (const auto& [property, values] : listener)
        EXPECT_EQ(Floats(tuning, property), values) << std::hex << property;

    const cIKZPropertyHolder& tuner = *copies[Folder::kRadioTunerInstance];
    const std::pair<uint32, uint32> limits[] = {
        {0x4A7CB3BB, 0}, {0x4A7CB3BC, 1024}, {0x4A7CB3BD, 1024}, {0x4A7CB3BF, 4000}};
    for (const auto& [property, expected] : limits)
    {
        // The start value matches none of the expected ones. One of the limits is 0, so a variable
        // starting at 0 would pass the comparison even if nothing had been written to it.
        uint32 value = 0xDEADBEEF;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(&tuner, property, value)) << std::hex << property;
        EXPECT_EQ(value, expected) << std::hex << property;
    }

    // The ID read here is the instance under which the engine test below fetches the bank's
    // record, so the two tests together tie the car to the sound it plays.
    uint32 bank = 0;
    const cKZPropertyHolder* car = copies[Folder::kCarExemplarInstance];
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(car, Folder::kSoundBankProperty, bank));
    EXPECT_EQ(bank, Folder::kCarEngineBank);
}

// Each station: its call sign, a playlist slot naming its title and its
// song's file, both texts in English, and the song, which SDL's loader
// reads as the radio plays it, its notes the station's tones in turn.
TEST(GameDataAudio, EachStationListsItsOwnSongOfItsOwnTones)
{
    cWrittenDataPackage written("-radio",
                                std::vector<const char*>{"English/Texts.dat", Folder::kSoundPackage});
    ASSERT_TRUE(written.IsOpen() && written.ReadExemplars()) << written.Failure();
    // The titles and file names are text resources, so their factory has to be registered before
    // the first VQMLoadString below.
    ASSERT_TRUE(written.Manager()->RegisterObjectFactory(
        Folder::cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    // VQMLoadString is given no manager, so the global one points at the written data while the
    // stations are checked. The earlier pointer is put back at the end.
    cIHBPersistResourceManager* const savedManager = WL::spRM;
    WL::spRM = written.Manager();
    const std::filesystem::path data = written.FolderPath();
    for (const Folder::tRadioStation& station : Folder::kRadioStations)
    {
        SCOPED_TRACE(station.callSign);
        const std::filesystem::path folder = data / station.folder;
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(station.callSign) + ".id")));
        cJXAutoRefCount<cIKZResExemplar> playlist;
        ASSERT_TRUE(written.Manager()->GetResource(PlaylistKey(station), cIKZResExemplar::kIID,
                                                   playlist.AsPPVoidParam(), 0, nullptr));
        // A slot holds three values: the text instance of the title, the text instance of the
        // song's file name, and whether the song is enabled. The size is asserted first because
        // all three are indexed below.
        std::vector<uint32> slot;
        ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(playlist->AsIKZPropertyHolder(),
                                                      Folder::kPlaylistFirstSlot, slot));
        ASSERT_EQ(slot.size(), 3u);
        EXPECT_EQ(slot[2], 1u) << "the song is enabled by default";
        // Slots are consecutive properties, so the absence of the next one shows that the playlist
        // ends after its first song.
        EXPECT_FALSE(playlist->AsIKZPropertyHolder()->GetProperty(Folder::kPlaylistFirstSlot + 1))
            << "one slot";
        cJXString title, file;
        ASSERT_TRUE(VQMLoadString(title, Folder::kPlaylistTextGroup, slot[0], nullptr));
        ASSERT_TRUE(VQMLoadString(file, Folder::kPlaylistTextGroup, slot[1], nullptr));
        EXPECT_STREQ(title.ToChar(), station.title);

        // The file name comes from the text the playlist refers to, not from a constant, so a text
        // that does not match the written file makes the load fail.
        const std::filesystem::path song = folder / "Music" / file.ToChar();
        SDL_AudioSpec spec{};
        uint8* buffer = nullptr;
        uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(song.c_str(), &spec, &buffer, &length), nullptr) << song << SDL_GetError();
        // SDL gives the length in bytes, and a sample takes two, hence the half. The samples are
        // copied because the buffer is freed on the next line.
        const std::vector<int16> samples(reinterpret_cast<int16*>(buffer),
                                         reinterpret_cast<int16*>(buffer) + length / 2);
        SDL_FreeWAV(buffer);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        // The loop below takes its number of notes from this size. A song cut short would
        // otherwise pass with fewer notes checked.
        ASSERT_EQ(samples.size(), station.tones.size() * Folder::kSongNoteSamples * Folder::kSongRepeats);
        for (size_t note = 0; note < samples.size() / Folder::kSongNoteSamples; ++note)
        {
            // The melody starts over after its last tone. With four tones played twice there are
            // eight notes, and note 5 is again tone 1.
            const uint32 tone = station.tones[note % station.tones.size()];
            // Each note is measured over its own samples only, so the right tones in the wrong
            // order fail too.
            EXPECT_GT(ToneAmplitude(samples, note * Folder::kSongNoteSamples, Folder::kSongNoteSamples, tone,
                                    spec.freq),
                      0.3)
                << "note " << note << " is not " << tone << " Hz";
        }
    }
    WL::spRM = savedManager;
}

// Each looping sound is a track whose note loops its own record, a whole
// number of periods of its tone; every sound's tone stands apart from the
// others', so that sounds heard together are told apart.
TEST(GameDataAudio, EachLoopingSoundLoopsATrackOfItsOwnTone)
{
    cWrittenDataPackage written("-looping", Folder::kSoundPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    const std::filesystem::path package = written.FolderPath() / Folder::kSoundPackage;
    // The sounds that do not loop and the songs' notes are gathered too, since they can be heard
    // along with the loops.
    std::vector<uint32> tones = {Folder::kClickFrequency, Folder::kPlopFrequency, Folder::kEngineFrequency};
    for (const Folder::tRadioStation& station : Folder::kRadioStations)
        tones.insert(tones.end(), station.tones.begin(), station.tones.end());
    for (const Folder::tLoopingSound& sound : Folder::kLoopingSounds)
        tones.push_back(sound.frequency);
    // Once sorted, only neighbours need comparing, because no other pair can be closer. The order
    // also keeps the unsigned difference from wrapping. Tones of 1000 and 1250 Hz pass, 1000 and
    // 1200 do not, and a tone used twice gives 0 and fails.
    std::sort(tones.begin(), tones.end());
    for (size_t index = 1; index < tones.size(); ++index)
        EXPECT_GE(tones[index] - tones[index - 1], 250u)
            << tones[index - 1] << " and " << tones[index] << " Hz";
    for (const Folder::tLoopingSound& sound : Folder::kLoopingSounds)
    {
        SCOPED_TRACE(sound.frequency);
        const std::vector<uint8> definition =
            RecordBytes(package, {Folder::kTrackDefinitionType, Folder::kTrackGroup, sound.soundID});
        cJXAutoRefCount<cCuePropertySetTrackResource> track(new cCuePropertySetTrackResource(
            {cCuePropertySetTrackResource::kTextType, Folder::kTrackGroup, sound.soundID}));
        ASSERT_TRUE(track->ReadLegacyFormat(*RecordOf(definition)));
        // The track must name the sound's own record, which is then opened below, and must have
        // its loop value set to 1. The second value is read only if the first is found.
        AnyUint32 patch, loop;
        EXPECT_TRUE(track->Value(0xFFAEC905, &patch) && track->Value(0xFFF7B8DF, &loop));
        EXPECT_EQ(patch.Get(), sound.record);
        EXPECT_EQ(loop.Get(), 1u);

        cJXAutoRefCount<cIHBSndDataSource> wave(new cHBSndSegmentWavDataSource(
            written.Manager(), {Folder::kSoundRecordType, Folder::kSoundGroup, sound.record}));
        ASSERT_TRUE(wave->DataIsValid() && wave->Open());
        std::vector<uint8> pcm(wave->GetDataSize());
        // The buffer is cut to what was really read, so that a short read leaves no run of zeros
        // to be measured as sound.
        pcm.resize(size_t(wave->ReadPart(pcm.data(), int32(pcm.size()))));
        std::vector<int16> samples(pcm.size() / 2);
        // Each sample is put together low byte first, whatever the byte order of the machine. The
        // bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF gives 0xFFFF, which the cast turns into -1.
        for (size_t index = 0; index < samples.size(); ++index)
            samples[index] = int16(uint16(pcm[2 * index] | pcm[2 * index + 1] << 8));
        const uint32 period = Folder::kToneSampleRate / sound.frequency;
        // The period is a whole number of samples only if the frequency divides the rate. At a
        // rate of 8000, for example, 500 Hz has a period of 16 samples, while 600 Hz would be
        // rounded down to 13 and the next check would mean nothing.
        ASSERT_EQ(Folder::kToneSampleRate % sound.frequency, 0u);
        EXPECT_EQ(samples.size() % period, 0u) << "the loop would break off a period";
        // An empty record would pass the period check, as 0 % period is 0. It fails here, because
        // the amplitude over no samples is not a number.
        EXPECT_GT(ToneAmplitude(samples, 0, samples.size(), sound.frequency, Folder::kToneSampleRate), 0.3);
    }
}

// The car's engine in the audio-event engine, from the written records:
// event 0 makes the engine module's instance, whose player plays, and the
// event's end destroys it.
class GameDataEngineSound : public cLyraFixture
{
};

TEST_F(GameDataEngineSound, EventZeroRunsTheCarsEngineUntilItEnds)
{
    cWrittenDataPackage written("-engine", std::vector<const char*>{});
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    const std::filesystem::path package = written.FolderPath() / Folder::kSoundPackage;
    // The system record and the bank are fetched by path and handed to the engine as raw pointers
    // below, so neither vector may be resized from then on.
    std::vector<uint8> system =
        RecordBytes(package, {0, Folder::kAudioEventGroup, Folder::kAudioEventSystemInstance});
    mBanks.push_back(RecordBytes(package, {0, Folder::kAudioEventGroup, Folder::kCarEngineBank}));
    ASSERT_FALSE(system.empty());
    ASSERT_FALSE(mBanks.back().empty());
    // The two banks are compared byte for byte, so a change to the car's bank has to be made to
    // the default one as well.
    EXPECT_EQ(RecordBytes(package, {0, Folder::kAudioEventGroup, Folder::kDefaultEngineBank}), mBanks.back())
        << "a vehicle that names no bank plays the same engine";
    // The order is system, then bank, then event. The calls report failure through their results:
    // the first must return 0, the other two a slot and a key that are not negative.
    ASSERT_EQ(SNDLYRA_addsystem(system.data(), int32(system.size())), 0);
    const int32 slot =
        SNDLYRA_addmodulebank(mBanks.back().data(), int32(mBanks.back().size()), "", 0, nullptr);
    ASSERT_GE(slot, 0);
    const int32 values[] = {0};
    const int32 key = SNDLYRA_beginevent(values, 1);
    ASSERT_GE(key, 0);
    // The engine is given a few ticks after the event begins, and again after it ends, before the
    // live instances are counted.
    Ticks(4);
    EXPECT_EQ(Module(slot).live, 1);
    // Its voice plays the tone at the rate it was made for, at the nominal
    // pitch: the engine's frequency is what is heard.
    const SNDVOICE* voice = nullptr;
    // A voice is taken as playing when its handle is above zero. If several are, the last one
    // found is checked.
    for (int32 index = 0; index < sndgs.numvoices; ++index)
        if (sndgs.voices[index].handle > 0)
            voice = &sndgs.voices[index];
    ASSERT_NE(voice, nullptr) << "the engine plays no voice";
    EXPECT_EQ(voice->rate, Folder::kToneSampleRate);
    EXPECT_EQ(voice->pitch, 4096);
    // The event is ended by the key it was begun with, and with the same values.
    SNDLYRA_endevent(key, values, 1);
    Ticks(4);
    EXPECT_EQ(Module(slot).live, 0);
}
