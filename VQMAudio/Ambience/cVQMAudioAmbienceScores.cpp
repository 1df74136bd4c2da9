/*
 * Holds a list of scores, each a resource key with its own player, and turns the levels given to
 * Update into sound events. Add posts the load and then stores the entry; Update starts, levels or
 * fades it depending on whether the layer can be heard; removal posts its event before the entry
 * goes. The events all pass through Post, which attaches the player to them. Entries remember the
 * volume and percent last sent, so that only changes are posted.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceScores.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Ambience/VQMAmbienceScoreEvents.h"
#include "VQMAudio/Ambience/VQMAudioAmbiencePositions.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceContext.h"

#include <algorithm>

namespace
{
constexpr uint32 kScoreDivisionsPerSide = 3;
constexpr uint32 kScoreFarthestPerNearest = 16;
} // namespace

bool cVQMAudioAmbienceScores::Post(uint32 eventId, cITarnPlayer* player, uint32 data1, uint32 data2,
                                   uint32 data3)
{
    cIHBSndSys* sounds = mContext.SoundSystem();
    cJXAutoRefCount<cIHBSndEventStd> event;
    // The event is tested as well as the call's result, so a creation that succeeds without giving
    // an object still returns false.
    if (!sounds ||
        !sounds->EventCreate(eventId, cIHBSndEventStd::kIID, event.AsPPVoidParam(), data1, data2, data3, 0) ||
        !event)
        return false;
    event->AsMessage2Standard()->SetIHBUnknown(player);
    sounds->PostEvent(event);
    return true;
}

bool cVQMAudioAmbienceScores::Add(const cHBPersistResourceKey& key)
{
    // Compares the whole key, while Remove looks at the instance alone and takes the first match.
    if (std::any_of(mScores.begin(), mScores.end(), [&key](const tTarnwellScore& s) { return s.key == key; }))
        return false;
    cJXAutoRefCount<cITarnPlayer> player = mContext.CreateScorePlayer();
    // The entry is stored only after its load was posted; on failure the local reference lets the
    // player go and the list is unchanged.
    if (!player || !Post(nVQMAmbienceScoreEvent::kLoad, player, key.type, key.group, key.instance))
        return false;
    tTarnwellScore score;
    score.key = key;
    score.player = player;
    mScores.push_back(score);
    return true;
}

void cVQMAudioAmbienceScores::Unload(tTarnwellScore& score)
{
    // Needs the player, so it comes before the reference is dropped. A failed post does not keep
    // the entry.
    Post(nVQMAmbienceScoreEvent::kRemove, score.player);
    score.player = nullptr;
}

bool cVQMAudioAmbienceScores::Remove(uint32 instance)
{
    const auto found =
        std::find_if(mScores.begin(), mScores.end(),
                     [instance](const tTarnwellScore& s) { return s.key.instance == instance; });
    if (found == mScores.end())
        return false;
    Unload(*found);
    mScores.erase(found);
    return true;
}

void cVQMAudioAmbienceScores::RemoveAll()
{
    for (tTarnwellScore& score : mScores)
        Unload(score);
    mScores.clear();
}

void cVQMAudioAmbienceScores::Update(const tLevels& levels)
{
    const bool audible = levels.volume != 0 && levels.playPercent != 0 && !levels.paused;
    for (tTarnwellScore& score : mScores)
    {
        if (audible)
        {
            if (!score.playing && score.loaded)
                Start(score, levels);
            // Not an else: a score started just above is levelled in the same pass.
            if (score.playing)
                Level(score, levels);
        }
        else if (score.playing)
        {
            Post(nVQMAmbienceScoreEvent::kFadeOut, score.player);
            // Makes the fade a single event; the next audible update goes through Start again.
            score.playing = false;
        }
    }
}

void cVQMAudioAmbienceScores::Start(tTarnwellScore& score, const tLevels& levels)
{
    // Update starts a score only when both levels are nonzero, so zeros here make Level post both
    // after every start.
    score.lastPlayPercent = 0;
    score.lastVolume = 0;
    // Multiplied in 64 bits and capped: 0x10000000 times 16 would wrap to 0 in 32 bits, but gives
    // 0xFFFFFFFF.
    const uint32 farthest =
        uint32(std::min<uint64>(uint64(levels.minDistance) * kScoreFarthestPerNearest, 0xFFFFFFFF));
    Post(nVQMAmbienceScoreEvent::kSetDistances, score.player, levels.minDistance, farthest);
    Post(nVQMAmbienceScoreEvent::kPlay, score.player, levels.headRelative ? 1 : 0);
    score.playing = true;
}

void cVQMAudioAmbienceScores::Level(tTarnwellScore& score, const tLevels& levels)
{
    if (!levels.headRelative)
        PlaceDivisions(*score.player, levels);
    if (levels.volume != score.lastVolume)
    {
        score.lastVolume = levels.volume;
        Post(nVQMAmbienceScoreEvent::kSetVolume, score.player, uint32(levels.volume));
    }
    if (levels.playPercent != score.lastPlayPercent)
    {
        score.lastPlayPercent = levels.playPercent;
        Post(nVQMAmbienceScoreEvent::kSetPlayPercent, score.player, uint32(levels.playPercent));
    }
}

void cVQMAudioAmbienceScores::PlaceDivisions(cITarnPlayer& player, const tLevels& levels)
{
    using VQMAudioAmbiencePositions::EventWord;
    const int32 count = std::clamp<int32>(levels.positionCount, 0, VQMAudioAmbiencePositions::kMaxPositions);
    for (int32 i = 0; i < VQMAudioAmbiencePositions::kMaxPositions; ++i)
    {
        // Index 5 becomes x = 2, z = 1.
        const uint32 x = uint32(i) % kScoreDivisionsPerSide;
        const uint32 z = uint32(i) / kScoreDivisionsPerSide;
        if (i < count)
        {
            const cQ3DVector3& p = levels.positions[i];
            player.SetDivision3DPosition(x, z, EventWord(p.x), EventWord(p.y), EventWord(p.z));
        }
        // Runs for unused divisions too, so a shrinking count switches off those enabled earlier.
        player.SetDivisionEnabled(x, z, i < count);
    }
}
