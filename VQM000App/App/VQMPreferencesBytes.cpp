/*
 * Turns the preferences record into its fixed stored bytes and back, and merges three records into
 * the one to store. The writer, the reader and the merge walk the same field table, and the Put
 * and Get overloads handle each member by its type. A member missing from the table is therefore
 * not stored, reads back as a fresh record holds it, and keeps its live value in a merge. Moving
 * an offset changes writer and reader alike, so bytes stored earlier would be read wrongly.
 */
#include "VQM000App/App/VQMPreferencesBytes.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace
{
// The stored layout: each field's offset, in ascending order. Record is
// VQMPreferences, const or not; field(offset, member) is called for each.
template <class Record, class Field> void ForEachField(Record& p, Field&& field)
{
    field(0, p.mDayNightMode);
    field(1, p.mbTerrainGridShown);
    // The one-byte field at 1 ends at 2, so bytes 2 and 3 are a gap, which the writer fills with
    // zeros and the reader skips.
    field(4, p.mAudio.mbSoundOn);
    field(8, p.mAudio.mSoundVolume);
    field(12, p.mAudio.mMusicVolume);
    field(16, p.mAudio.mMusicOn);
    field(20, p.mAudio.mReserved);
    field(24, p.mAudio.mOptions);
    field(40, p.mAudio.mFlags);
    field(44, p.mAudio.mMusicList1);
    field(74, p.mAudio.mMusicList2);
    field(104, p.mAudio.mbSystemMusicPlayer);
    field(105, p.mAudio.mbAudioOn);
    field(106, p.mAudio.mbAudioDefaultsPending);
    field(108, p.mLastCityName);
    field(620, p.mLastMayorName);
    field(1132, p.mDifficultyLevel);
    field(1136, p.mSimulationTimeShare);
    field(1140, p.mbExpandedToolTips);
    field(1144, p.mReserved4);
    field(1176, p.mbDebugDisplayShown);
    field(1180, p.mbTipOfTheDayShown);
    field(1184, p.mNextTipOfTheDay);
    field(1188, p.mApp.mbFullGamePauseOnAppFocusLoss);
    field(1192, p.mApp.mLanguageID);
    field(1196, p.mApp.mLanguageName);
    field(1260, p.mApp.mbTerrainEdgeMismatchNotice);
    field(1261, p.mApp.mReservedFlag);
    field(1262, p.mApp.mTimeDisplayOption);
    field(1263, p.mApp.mbIMEOn);
    field(1264, p.mApp.mReserved);
    field(3664, p.mReserved5);
    field(3672, p.mReserved6);
    field(3772, p.mRegionViewSettings);
    field(3836, p.mRegionViewX);
    field(3840, p.mRegionViewY);
    field(3844, p.mRegionViewOption1);
    field(3845, p.mRegionViewOption2);
    field(3846, p.mRegionViewOption3);
    field(3848, p.mDisastersOption);
    field(3849, p.mbEdgeScrolling);
    field(3850, p.mbToolTipsShown);
    field(3851, p.mbAdvisorPopupsShown);
    field(3852, p.mVideo.mbAutoConfigurationRequested);
    field(3853, p.mVideo.mVisualEffects);
    field(3854, p.mVideo.mCarsAndPedestrians);
    field(3855, p.mVideo.mShadows);
    field(3856, p.mVideo.mTextureQuality);
    field(3857, p.mVideo.mAtmosphericEffects);
    field(3858, p.mVideo.mWaterEffects);
    field(3859, p.mVideo.mDriver);
    field(3860, p.mVideo.mCursor);
    field(3861, p.mVideo.mTranslucentUI);
    field(3862, p.mVideo.mGraphicDetail);
    field(3863, p.mVideo.mbFullScreen);
    field(3864, p.mVideo.mVariableSpeedAutomata);
    field(3868, p.mVideo.mWidth);
    field(3872, p.mVideo.mHeight);
    field(3876, p.mVideo.mDepth);
    field(3880, p.mVideo.mBuildingLoadSpeed);
    field(3884, p.mVideo.mReserved);
    field(3892, p.mTutorial.mFinishedTutorials);
    field(4916, p.mTutorial.mBlock2);
    field(5172, p.mTutorial.mBlock3);
}

void Put(cJXMemOStream& out, uint8 value)
{
    out.SetUint8(value);
}
void Put(cJXMemOStream& out, char value)
{
    out.SetUint8(uint8(value));
}
void Put(cJXMemOStream& out, int32 value)
{
    out.SetSint32(value);
}
void Put(cJXMemOStream& out, uint32 value)
{
    out.SetUint32(value);
}
void Put(cJXMemOStream& out, float value)
{
    out.SetFloat32(value);
}
// Writes the elements in order with nothing between them. The overloads for single values must be
// declared above, because the call inside finds overloads for built-in types only where the
// template is defined.
template <class T, size_t N> void Put(cJXMemOStream& out, const T (&values)[N])
{
    for (const T& value : values)
        Put(out, value);
}

bool Get(cJXMemIStream& in, uint8& value)
{
    return in.GetUint8(value);
}
bool Get(cJXMemIStream& in, char& value)
{
    uint8 byte = 0;
    const bool read = in.GetUint8(byte);
    value = char(byte);
    return read;
}
bool Get(cJXMemIStream& in, int32& value)
{
    return in.GetSint32(value);
}
bool Get(cJXMemIStream& in, uint32& value)
{
    return in.GetUint32(value);
}
bool Get(cJXMemIStream& in, float& value)
{
    return in.GetFloat32(value);
}
template <class T, size_t N> bool Get(cJXMemIStream& in, T (&values)[N])
{
    for (T& value : values)
    {
        if (!Get(in, value))
            return false;
    }
    return true;
}
} // namespace

std::vector<uint8> VQMPreferencesToBytes(const VQMPreferences& preferences)
{
    cJXMemOStream out(true);
    // Appends zeros up to offset and does nothing when the stream is already there or beyond. The
    // table must therefore ascend without overlaps: a field running past the next offset would
    // shift what follows it.
    auto padTo = [&](uint64 offset)
    {
        while (out.GetBytes().size() < offset)
            out.SetUint8(0);
    };
    ForEachField(preferences,
                 [&](uint32 offset, const auto& member)
                 {
                     padTo(offset);
                     Put(out, member);
                 });
    padTo(VQMPreferences::kSize);
    return out.GetBytes();
}

bool VQMPreferencesFromBytes(const void* bytes, uint64 size, VQMPreferences& preferences)
{
    if (size < VQMPreferences::kSize)
        return false;
    // Bytes past kSize are left out of the stream, so a longer buffer reads the same as an exact
    // one.
    cJXMemIStream in(bytes, VQMPreferences::kSize, true);
    VQMPreferences read;
    bool ok = true;
    // Once a read fails, ok stays false and the remaining fields are passed over. Setting the
    // position for each field skips the gaps, whatever they hold.
    ForEachField(read,
                 [&](uint32 offset, auto& member) { ok = ok && in.SetPosition(offset) && Get(in, member); });
    if (ok)
        preferences = read;
    return ok;
}

// A screen width stored as 1024 and set to 800 for this run goes back to 1024 if the live value is
// still 800, but a live 1280 is kept. A width changed in play and then set back to 800 counts as
// unchanged.
VQMPreferences VQMPreferencesToKeep(const VQMPreferences& stored, const VQMPreferences& forThisRun,
                                    const VQMPreferences& live)
{
    VQMPreferences kept = live;
    const auto* base = reinterpret_cast<const uint8*>(&kept);
    ForEachField(kept,
                 [&](uint32, auto& member)
                 {
                     // The member's place in memory, which need not match its stored offset, finds
                     // the same member in the other records. This works because the table hands
                     // over the members of kept itself, not copies.
                     const size_t at = size_t(reinterpret_cast<const uint8*>(&member) - base);
                     const auto in = [at](const VQMPreferences& record)
                     { return reinterpret_cast<const uint8*>(&record) + at; };
                     // Whole fields: a number is never kept half from one record.
                     if (std::memcmp(in(live), in(forThisRun), sizeof member) == 0 &&
                         std::memcmp(in(forThisRun), in(stored), sizeof member) != 0)
                         std::memcpy(&member, in(stored), sizeof member);
                 });
    return kept;
}
