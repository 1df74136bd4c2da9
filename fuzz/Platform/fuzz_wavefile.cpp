// The sound players' WAVE reading over a file and over an in-memory image
// holding the input; what opens is played, looping and not, through a mix
// of a few device buffers: nothing is read outside the input, and the mix
// stays within its buffer.
#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "Platform/Sound/cSndAudioPlayer.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <vector>

namespace fuzz_wavefile
{
namespace
{
constexpr int kBuffers = 6;

void PlayThrough(cSndAudioMixer& mixer, cSndAudioPlayer& player, int32 loops)
{
    std::vector<float> out(static_cast<size_t>(SndOutputFormat::kDeviceFrames) * SndOutputFormat::kChannels);
    player.SetLoops(loops);
    player.SetPan(-0.5f);
    player.Play();
    for (int buffer = 0; buffer < kBuffers && player.IsPlaying(); ++buffer)
        mixer.Mix(out.data(), SndOutputFormat::kDeviceFrames);
    player.Stop();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cSndAudioMixer mixer;
    cSndAudioPlayer player(mixer);
    if (player.OpenFile(file.Write(data, size).c_str()))
    {
        PlayThrough(mixer, player, 0);
        PlayThrough(mixer, player, -1);
    }
    // The image is read from the input's own bytes, never past them.
    const std::vector<uint8_t> image(data, data + size);
    if (player.OpenImage(image.data(), image.size()))
        PlayThrough(mixer, player, 1);
    player.Close();
    return 0;
}
} // namespace fuzz_wavefile

QM_FUZZ_ENTRY(wavefile)
