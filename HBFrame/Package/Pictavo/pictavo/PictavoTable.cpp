/*
 * Routes codec calls through a table of function rows built at compile time, using one shared
 * index to pick the row. PICTAVO_set or PICTAVO_find moves that index, and the entry points from
 * PICTAVO_about on forward their arguments to the row it names. An instance must therefore be used
 * while the codec that opened it is still current. Searching by extension moves the index as well,
 * even when nothing matches.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"

#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include <array>
#include <cstring>
#include <string>

namespace
{
constexpr GFUNCTIONS kNullRow = PICTAVO_CODEC_ROW(NULL);

constexpr std::array<GFUNCTIONS, kPictavoSlots + 1> MakeTable()
{
    std::array<GFUNCTIONS, kPictavoSlots + 1> table{};
    // Slots without a codec of their own get the null codec's row, so every index PICTAVO_set
    // accepts leads to callable functions.
    for (int i = 0; i < kPictavoSlots; ++i)
        table[i] = kNullRow;
    table[kPictavoFSH] = PICTAVO_CODEC_ROW(FSH);
    table[kPictavoJPEG] = PICTAVO_CODEC_ROW(JPG);
    table[kPictavoPNG] = PICTAVO_CODEC_ROW(PNG);
    table[kPictavoBMP] = PICTAVO_CODEC_ROW(BMP);
    table[kPictavoTGA] = PICTAVO_CODEC_ROW(TGA);
    table[kPictavoGIF] = PICTAVO_CODEC_ROW(GIF);
    // The extra cleared row has no about function, which is where PICTAVO_count stops.
    table[kPictavoSlots] = GFUNCTIONS{};
    return table;
}

constexpr std::array<GFUNCTIONS, kPictavoSlots + 1> gfunctions = MakeTable();

int currentpictavo = 0;

const GFUNCTIONS& Current()
{
    return gfunctions[currentpictavo];
}

// The candidate ".x" of an extension text, or empty when nothing can match.
std::string Candidate(const char* extension)
{
    // One leading mark is dropped, so "tga", ".tga" and "+tga" all become ".tga".
    if (*extension == '+' || *extension == '-' || *extension == '.')
        ++extension;
    std::string candidate = ".";
    // Stops at the terminator, a blank, a control character or '?'. The unsigned cast keeps bytes
    // above 127 from looking like control characters.
    for (; uint8(*extension) >= 33 && *extension != '?' && candidate.size() < 1024; ++extension)
        candidate += *extension;
    return candidate.size() > 1 ? candidate : std::string();
}

bool SameIgnoringCase(const std::string& candidate, const char* extension)
{
    if (candidate.size() != std::strlen(extension))
        return false;
    for (size_t i = 0; i < candidate.size(); ++i)
    {
        // Folds A to Z only, so the result does not depend on the locale.
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(candidate[i]) != fold(extension[i]))
            return false;
    }
    return true;
}

// The score of the codec's extension slot for the candidate; 0 without a match.
int ExtensionScore(int codec, int slot, const std::string& candidate)
{
    // Changes the current codec as a side effect; PICTAVO_find sets the final choice after its
    // last call.
    PICTAVO_set(codec);
    GABOUT* about = PICTAVO_about();
    if (about == nullptr)
        return 0;
    int score = 0;
    if (about->extensions[slot][0] != 0 && SameIgnoringCase(candidate, about->extensions[slot]))
    {
        const bool raised = (about->flags & kGAboutExtensionScoreFlag) != 0;
        // Scores run from 1 to 4: a raised codec gets 3, another 1, and the first slot adds 1.
        score = (raised ? 3 : 1) + (slot == 0 ? 1 : 0);
    }
    gfree(about);
    return score;
}
} // namespace

int PICTAVO_count()
{
    int count = 0;
    while (gfunctions[count].about != nullptr)
        ++count;
    return count;
}

void PICTAVO_set(int index)
{
    currentpictavo = (index < 0 || index >= PICTAVO_count()) ? 0 : index;
}

int PICTAVO_get()
{
    return currentpictavo;
}

// Tries slot 0 of every codec before slot 1 of any, and an equal score keeps the earlier find. A
// raised codec matching in slot 1 scores 3 and still beats a plain one matching in slot 0 with 2.
// The search ends at 4, the highest score. Codec 0 is not tried; it is the answer when nothing
// matches.
int PICTAVO_find(const char* extension, int* slot)
{
    const std::string candidate = extension != nullptr ? Candidate(extension) : std::string();
    int best = 0;
    int bestScore = 0;
    const int count = PICTAVO_count();
    for (int s = 0; !candidate.empty() && s < 8 && bestScore < 4; ++s)
    {
        for (int codec = 1; codec < count && bestScore < 4; ++codec)
        {
            const int score = ExtensionScore(codec, s, candidate);
            if (score > bestScore)
            {
                bestScore = score;
                best = codec;
                // Without a match the caller's slot variable is left as it was.
                if (slot != nullptr)
                    *slot = s;
            }
        }
    }
    PICTAVO_set(best);
    return best;
}

GABOUT* PICTAVO_about()
{
    return Current().about();
}

int PICTAVO_is(GSTREAM* stream)
{
    return Current().is(stream);
}

int PICTAVO_open(GINSTANCE** instance, GSTREAM* stream, const char* name, bool flag)
{
    return Current().open(instance, stream, name, flag);
}

GINFO* PICTAVO_info(GINSTANCE* instance, int frame)
{
    return Current().info(instance, frame);
}

bool PICTAVO_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    return Current().read(instance, info, pixels, pitch) != 0;
}

bool PICTAVO_close(GINSTANCE* instance)
{
    return Current().close(instance) != 0;
}

int PICTAVO_wopen(GINSTANCE** instance, GSTREAM* stream, const char* name, int frames)
{
    return Current().wopen(instance, stream, name, frames);
}

bool PICTAVO_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    return Current().write(instance, info, pixels, pitch) != 0;
}

bool PICTAVO_wclose(GINSTANCE* instance)
{
    return Current().wclose(instance) != 0;
}
