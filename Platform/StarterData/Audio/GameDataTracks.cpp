/*
 * Generates the sequencing engine's configuration text, its track definitions and the cue file
 * that the tracks run. The configuration names the sound group, the track group and the cue file;
 * a definition names a sound record and an entry point, and the cue file's table lists that entry
 * point. WriteTracks stores the records and texts in the package, and WriteTrackCode puts the cue
 * file in a folder, so a working setup needs both calls.
 */
#include "Platform/StarterData/Audio/GameDataTracks.h"

#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

#include <fstream>
#include <string_view>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kDataSourceCreator = 0xDC1F73D6;
constexpr uint32 kTrackCreator = 0xDC45DCB1;
constexpr uint32 kResourceFactory = 0x5B945038;
constexpr uint32 k2DPlayer = 0xFDED7F31;
constexpr uint32 k3DPlayer = 0xFDED7F34;
// The key the data-source creator is registered under.
constexpr uint32 kDataSourceCreatorKey = 1;
// The definition text must have a comma for each of these fields, even the empty ones, since a
// field is known only by its position.
constexpr int kTrackDefinitionFields = 27;
// Fields of a track definition, counted from 1.
constexpr int kPatchField = 1;
constexpr int kEntryField = 2;
constexpr int kLoopField = 11;

// Lowest byte first, whatever the host's byte order: 0x8A5C0001 becomes 01 00 5C 8A.
void AppendWord(std::vector<uint8>& bytes, uint32 word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8(word >> shift));
}

void AppendText(std::vector<uint8>& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

bool WriteBytes(cPackageWriter& package, const cHBPersistResourceKey& key, std::string_view bytes,
                std::string& error, const char* what)
{
    if (package.Raw(key, bytes))
        return true;
    error = std::string("cannot write ") + what;
    return false;
}
} // namespace

std::string EngineConfigurationText()
{
    // Section names here are also values: "SoundRecords" under the data-source creators and
    // "Tracks" under the sound creators each point to the section of that name, so a name must be
    // changed in both places.
    return "[Config]\n"
           "DefaultSndDataSourcePlayer2DClassId=" +
           Hex(k2DPlayer) + "\nDefaultSndDataSourcePlayer3DClassId=" + Hex(k3DPlayer) +
           "\n[SndDataSourceCreators]\nSoundRecords=" + Hex(kDataSourceCreator) + "," +
           std::to_string(kDataSourceCreatorKey) + "\n[SoundRecords]\n1=" + Hex(kSoundGroup) +
           "\n[SndCreators]\n" + Hex(kTrackCreator) + "=Tracks\n[Tracks]\n" + Hex(kTrackGroup) +
           "=starter tracks\n[ResourceFactories]\n" + Hex(kTrackDefinitionType) + "=" +
           Hex(kResourceFactory) + "\n[TrackDataBlocks]\n1=" + kTrackCueFile + "\n";
}

// Every track made here enters at kPlopEntry, the looping sounds' included, so they all depend on
// the plop's cue code and differ only in patch and loop flag.
std::string ToneTrackDefinitionText(uint32 patch, bool looping)
{
    // The patch, the entry point and the loop flag; every other field is
    // inherited.
    std::string text = "TKDT,2,,";
    for (int field = 1; field <= kTrackDefinitionFields; ++field)
    {
        if (field == kPatchField)
            text += Hex(patch);
        else if (field == kEntryField)
            text += Hex(kPlopEntry);
        else if (field == kLoopField && looping)
            text += "1";
        // The comma follows empty fields too. A looping track thus has the patch, the entry, eight
        // empty fields, then "1" as the eleventh and sixteen more empty ones before "ETKD".
        text += ",";
    }
    return text + "ETKD";
}

std::string PlopTrackDefinitionText()
{
    return ToneTrackDefinitionText(kPlopPatch, false);
}

std::vector<uint8> PlopCueFile()
{
    // r5 = 0; note of length r5 (held until it ends); wait for the note; end.
    std::vector<uint8> bytes = {0x04, 0x05, 0x00, 0x01, 0x05, 0x05, 0x0B, 0x0C};
    AppendText(bytes, "ENTP");
    // This must be the entry that ToneTrackDefinitionText writes, or the definitions would name an
    // entry the table does not list.
    AppendWord(bytes, kPlopEntry);
    AppendWord(bytes, 0);
    AppendText(bytes, "EENT");
    return bytes;
}

bool WriteTracks(cPackageWriter& package, std::string& error)
{
    const std::vector<uint8> click = ToneWaveRecord(kClickFrequency);
    const std::vector<uint8> plop = ToneWaveRecord(kPlopFrequency);
    const std::string configuration = EngineConfigurationText();
    const std::string definition = PlopTrackDefinitionText();
    // The view only borrows the bytes, so the two vectors stay as locals until the last write is
    // done.
    auto view = [](const std::vector<uint8>& bytes)
    { return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()); };
    // The click is stored under the sound's own ID and has no track. The plop's record has an ID
    // of its own, which the track kPlopTrack refers to through its definition.
    return WriteBytes(package, {kSoundRecordType, kSoundGroup, kClickSound}, view(click), error,
                      "the click") &&
           WriteBytes(package, {kSoundRecordType, kSoundGroup, kPlopPatch}, view(plop), error, "the plop") &&
           WriteBytes(package, {0, kEngineConfigurationGroup, kEngineConfigurationInstance}, configuration,
                      error, "the engine configuration") &&
           WriteBytes(package, {kTrackDefinitionType, kTrackGroup, kPlopTrack}, definition, error,
                      "the plop's track");
}

// The folder must already exist, as none is created here. A failed open shows up at the flush and
// is reported like a failed write.
bool WriteTrackCode(const std::filesystem::path& folder, std::string& error)
{
    const std::vector<uint8> bytes = PlopCueFile();
    std::ofstream out(folder / kTrackCueFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out.flush())
        return true;
    error = "cannot write the track code";
    return false;
}
} // namespace GameDataFolder
