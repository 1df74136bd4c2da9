/*
 * Builds the driven car's engine sound in memory and writes it to the package as raw records.
 * EngineSystemData makes an event that starts and ends through two triggers, and EngineBank makes
 * the module that holds components under those same trigger numbers, together with a looping tone.
 * WriteEngineSound stores the system data once and the one bank under two instances, stopping at
 * the first record that fails.
 */
#include "Platform/StarterData/Audio/GameDataEngineSound.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/tests/cLyraDataBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string_view>

namespace GameDataFolder
{
namespace
{
// The system data and the bank meet through these four numbers, so both builders must take them
// from here: an event that names a trigger the bank lacks has nothing to act on.
constexpr uint16 kModuleBank = 1;
constexpr uint16 kEngineModule = 1;
constexpr uint32 kBeginTrigger = 100;
constexpr uint32 kEndTrigger = 105;
// A bank's 16-bit mono samples play at this rate at the nominal pitch.
constexpr uint32 kBankSampleRate = 22050;
constexpr int32 kNominalPitch = 4096;
constexpr int32 kFullVolume = 0x7FFF;
// The player's inputs: pitch, nominal pitch, volume and play.
constexpr int32 kPitchInput = 0;
constexpr int32 kNominalInput = 1;
constexpr int32 kVolumeInput = 2;
constexpr int32 kPlayInput = 7;
constexpr uint8 kPlayerInputs = 11;

bool WriteBytes(cPackageWriter& package, uint32 instance, const std::vector<uint8>& bytes, std::string& error,
                const char* what)
{
    if (package.Raw({0, kAudioEventGroup, instance},
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    error = std::string("cannot write ") + what;
    return false;
}
} // namespace

std::vector<uint8> EngineSystemData()
{
    cLyraLayerBuilder layer;
    layer.Event({}, {layer.Trigger(kModuleBank, kEngineModule, kBeginTrigger)},
                {layer.Trigger(kModuleBank, kEngineModule, kEndTrigger)});
    return layer.Build();
}

std::vector<uint8> EngineBank()
{
    cLyraBankBuilder bank(kModuleBank);
    bank.Module(kEngineModule, 1, 0, 0);
    bank.Component(kBeginTrigger, LYRAKIND_TRIGGER, 0);
    const int32 pitch = bank.Component(101, LYRAKIND_STATIC, 0, {{kNominalPitch}});
    const int32 loud = bank.Component(102, LYRAKIND_STATIC, 0, {{kFullVolume}});
    const int32 play = bank.Component(103, LYRAKIND_STATIC, 0, {{1}});
    const int32 player =
        bank.Component(104, LYRAKIND_PLAYER, kPlayerInputs, {{0, bank.PlayerTable({0x4000})}});
    const int32 end = bank.Component(kEndTrigger, LYRAKIND_TRIGGER, 0);
    const int32 destroy = bank.Component(106, LYRAKIND_DESTROY, 1);
    // One static value feeds both the pitch and the nominal pitch, so the two are equal and the
    // samples play at kBankSampleRate.
    bank.Link(pitch, 0, player, kPitchInput);
    bank.Link(pitch, 0, player, kNominalInput);
    bank.Link(loud, 0, player, kVolumeInput);
    bank.Link(play, 0, player, kPlayInput);
    bank.Link(end, 0, destroy, 0);
    // A tenth of a second is 2205 samples. At 735 Hz a period is 22050 / 735 = 30 samples, so
    // ToneSamples trims the loop to 2190 samples, 73 whole periods.
    const std::vector<int16> tone =
        ToneSamples(tTone{kEngineFrequency, kBankSampleRate / 10, kBankSampleRate, true});
    bank.SoundBank(cSndBankBuilder().Patch().Mono16(tone, true).Build());
    return bank.Build();
}

bool WriteEngineSound(cPackageWriter& package, std::string& error)
{
    const std::vector<uint8> bank = EngineBank();
    return WriteBytes(package, kAudioEventSystemInstance, EngineSystemData(), error,
                      "the audio-event system data") &&
           WriteBytes(package, kCarEngineBank, bank, error, "the car's engine bank") &&
           WriteBytes(package, kDefaultEngineBank, bank, error, "the default engine bank");
}
} // namespace GameDataFolder
