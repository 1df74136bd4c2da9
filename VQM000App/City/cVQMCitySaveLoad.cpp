/*
 * Saves the city as a versioned record and reads it back, together with companion records in the
 * same segment. Write and Read walk the fields in the same order, so a change to one needs the
 * matching change in the other and a version test for records already on disk. Read checks the
 * version, then restores identity, geometry and components, and only then takes the companion
 * records, some of which replace what came before. Thumbnails are written separately, when the
 * save notice arrives, and come from the previous file, a fresh picture, a stock one or the copies
 * kept at load.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByGroup.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/Region/VQMRegionViewThumbnailRender.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/VQMScopedRecord.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMAutoLoadRecord.h"
#include "VQMLib/Saving/cVQMAutoSaveRecord.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <utility>

namespace
{
// ReadCheatCodes accepts exactly this number, so raising it makes the cheat data in existing saves
// be skipped.
constexpr uint16 kCheatCodeRecordVersion = 1;

// The default name of a city not yet founded.
constexpr uint32 kCityNameTextGroup = 0x6A231EAA;
constexpr uint32 kDefaultCityNameText = 0xAA738C4E;

// Used by DefaultCityName only. ReadIdentity calls LoadDefaultCityName directly, so this literal
// does not replace a name stored in the file.
constexpr const char* kFallbackCityName = "New City";

bool LoadDefaultCityName(cJXString& name)
{
    return VQMLoadString(name, kCityNameTextGroup, kDefaultCityNameText, nullptr);
}

// String records a file may hold to name the city and the mayor in one
// language; the instance is the language.
constexpr uint32 kLocalizedCityNameGroup = 0x6AAEE931;
constexpr uint32 kLocalizedMayorNameGroup = 0x6AAEE932;

// The region-view thumbnails, copied whole from the previous file.
constexpr cHBPersistResourceKey kThumbnailKeys[] = {
    {0x8A2482B9, 0x4A2482BB, 0},
    {0x2026960B, 0x4A2482BB, 1},
    {0x8A2482B9, 0x4A2482BB, 2},
    {0x2026960B, 0x4A2482BB, 3},
};
constexpr uint32 kLargestThumbnail = 10000000;

// The last three saved components came with later record versions.
uint16 FirstRecordVersionWith(size_t savePlace)
{
    // Places count from 1, as ReadComponents passes them. A version 10 record holds place 51 but
    // not 52 or 53. A component appended to the save order needs its own case here, or older
    // records would be read as if they held it.
    switch (savePlace)
    {
    case 51:
        return 9;
    case 52:
        return 11;
    case 53:
        return 12;
    default:
        return cVQMCity::kOldestRecordVersion;
    }
}

bool ReadFloat(cIHBIStream& stream, float& value)
{
    // Infinity and NaN count as a failed read, so the conversions to int32 in ReadGeometry do not
    // meet them.
    return stream.GetFloat32(value) && std::isfinite(value);
}

bool ReadString(cIHBIStream& stream, cJXString& text)
{
    return stream.GetHBStr(text);
}

// A record copied whole from one segment into another.
bool CopyRecord(cIHBPersistDBSegment* from, cIHBPersistDBSegment* to, const cHBPersistResourceKey& key)
{
    // The bytes pass through memory, so a record that cannot be read fails before the target
    // segment is touched.
    std::vector<uint8> bytes;
    if (!VQMReadBinaryRecord(from, key, bytes, kLargestThumbnail))
        return false;
    return to->WriteRecord(key, bytes.data(), uint32(bytes.size()));
}

// Writes every kept record back under its key; false when one failed.
bool WriteKeptRecords(cIHBPersistDBSegment* segment, const std::vector<cVQMCity::tRetainedRecord>& records)
{
    // The write stands to the left of the && below, so after one failure the remaining records are
    // still tried.
    bool written = true;
    for (const auto& [key, bytes] : records)
        written =
            segment->WriteRecord(key, const_cast<uint8*>(bytes.data()), uint32(bytes.size())) && written;
    return written;
}
} // namespace

bool cVQMCity::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    // A failure is remembered instead of returned at once; the later steps still run, and the
    // result is joined with the stream's error state at the end.
    bool written = cKZPropertyHolder::Write(stream);
    stream.SetUint32(mCitySerialNumber);
    stream.SetUint32(mOccupantSerialCounter);
    stream.SetSint32(mOriginalLanguage);
    stream.SetSint32(mOriginalCountry);
    stream.SetSint32(mLastLanguage);
    stream.SetSint32(mLastCountry);
    stream.SetUint32(mBirthDate);
    stream.SetUint8(mbEstablished ? 1 : 0);
    stream.SetUint8(uint8(mDifficultyLevel));
    for (const cJXString* text :
         {&mCityName, &mFirstCityName, &mMayorName, &mFirstMayorName, &mDescription, &mFirstDescription})
        stream.SetHBStr(*text);
    for (float value : {mWorldPositionX, mWorldPositionY, mWorldBaseElevation})
        stream.SetFloat32(value);
    stream.SetUint32(mSaveDisableCount);
    for (float value : {mSizeX, mSizeZ, mCellWidthX, mCellWidthZ, mInverseCellWidthX, mInverseCellWidthZ})
        stream.SetFloat32(value);
    stream.SetSint32(mCellCountX);
    stream.SetSint32(mCellCountZ);
    // Components go out in the shared save order, which ReadComponents walks too. Reordering that
    // list changes the file format.
    for (eVQMCityComponent row : VQMCityComponentSaveOrder())
        VQMWriteHBSerializable(stream, mComponents[row]);
    stream.SetUint8(mbThumbnailsCurrent ? 1 : 0);
    // Records beside the city's are part of the save: one not written fails it.
    written = WriteCheatCodes(stream) && written;
    if (cIHBPersistDBSegment* segment = nVQMScopedRecord::SegmentOf(stream))
        written = WriteRetainedRecords(segment) && written;
    return written && !stream.GetError();
}

bool cVQMCity::WriteCheatCodes(cIHBOStream& stream) const
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    cIHBPersistDBSegment* segment = nVQMScopedRecord::SegmentOf(stream);
    // Without a manager or a segment there is nothing to store, which counts as success and does
    // not fail the save.
    if (!cheats || !segment)
        return true;
    // Cleared before the size is asked for, so that the size query and the fetch below see the
    // same state.
    cheats->ClearCheatCodeHistory();
    cVQMAutoSaveRecord record(segment, kCheatCodeRecordKey.type, kCheatCodeRecordKey.group,
                              kCheatCodeRecordKey.instance, kCheatCodeRecordVersion);
    if (!record.IsOpen())
        return false;
    // The first call, with a null buffer, asks for the size, and the second fills the buffer. If
    // the fetch fails, the size drops to 0 and the record holds only that zero, which
    // ReadCheatCodes takes as empty data.
    uint32 size = 0;
    cheats->GetCheatCodeSaveData(nullptr, size);
    std::vector<char> data(size);
    if (size > 0 && !cheats->GetCheatCodeSaveData(data.data(), size))
        size = 0;
    const bool written = record.mpRecord->SetFieldUint32(size) &&
                         (size == 0 || record.mpRecord->SetFieldVoid(data.data(), size));
    // A record with a failed field is abandoned, not closed, and the false result makes Write
    // report the whole save as failed.
    if (!written)
    {
        record.Abandon();
        return false;
    }
    return record.Close();
}

// Puts back, byte for byte, the records ReadRetainedRecords collected, so they are carried over
// into the segment being saved.
bool cVQMCity::WriteRetainedRecords(cIHBPersistDBSegment* segment) const
{
    return WriteKeptRecords(segment, mRetainedRecords);
}

cJXString cVQMCity::DefaultCityName()
{
    cJXString name;
    if (!LoadDefaultCityName(name))
        name.FromChar(kFallbackCityName);
    return name;
}

bool cVQMCity::Read(cIHBIStream& stream)
{
    // Set before anything can fail, so a city whose record is then rejected still counts as loaded
    // from a file.
    mbLoadedFromFile = true;
    if (stream.GetError())
        return false;
    uint16 version = 0;
    // Versions below the oldest and above the current one are both refused before any city data is
    // read, since the layout of the rest would be unknown.
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    if (!cKZPropertyHolder::Read(stream) || !ReadIdentity(stream, version) || !ReadGeometry(stream))
        return false;
    // Returns no result: a component that does not load fails the city only if the stream itself
    // ends up in error.
    ReadComponents(stream, version);
    uint8 thumbnailsCurrent = 0;
    if (!stream.GetUint8(thumbnailsCurrent))
        return false;
    mbThumbnailsCurrent = thumbnailsCurrent != 0;
    ReadCheatCodes(stream);
    // These records are optional, and a missing one does not fail the load. They come after
    // ReadIdentity because the localized names must replace the names it restored.
    if (cIHBPersistDBSegment* segment = nVQMScopedRecord::SegmentOf(stream))
    {
        ReadLocalizedNames(segment);
        ReadRetainedRecords(segment);
        ReadThumbnails(segment);
    }
    return !stream.GetError();
}

bool cVQMCity::ReadIdentity(cIHBIStream& stream, uint16 version)
{
    uint8 established = 0;
    // The reads up to the strings are not checked one by one; the stream's error state is tested
    // once after them, before the default name is applied.
    stream.GetUint32(mCitySerialNumber);
    stream.GetUint32(mOccupantSerialCounter);
    stream.GetSint32(mOriginalLanguage);
    stream.GetSint32(mOriginalCountry);
    stream.GetSint32(mLastLanguage);
    stream.GetSint32(mLastCountry);
    stream.GetUint32(mBirthDate);
    stream.GetUint8(established);
    mbEstablished = established != 0;
    // Older cities knew one difficulty, the middle one, once founded; a
    // stored one the game does not know is taken as that too.
    const uint8 olderDifficulty = mbEstablished ? 2 : 0;
    uint8 difficulty = olderDifficulty;
    // The byte exists only from version 10 on. Reading it from a version 9 record would take the
    // first byte of the city name and shift everything after it.
    if (version >= 10)
        stream.GetUint8(difficulty);
    mDifficultyLevel = DifficultyLevel(difficulty <= kHardestDifficulty ? difficulty : olderDifficulty);
    for (cJXString* text :
         {&mCityName, &mFirstCityName, &mMayorName, &mFirstMayorName, &mDescription, &mFirstDescription})
        ReadString(stream, *text);
    if (stream.GetError())
        return false;
    // A city not yet founded goes by the default name; the stored one stays
    // when that text is missing, rather than leaving the city nameless.
    cJXString defaultName;
    if (!mbEstablished && LoadDefaultCityName(defaultName))
        mCityName = defaultName;
    return ReadFloat(stream, mWorldPositionX) && ReadFloat(stream, mWorldPositionY) &&
           ReadFloat(stream, mWorldBaseElevation) && stream.GetUint32(mSaveDisableCount);
}

bool cVQMCity::ReadGeometry(cIHBIStream& stream)
{
    for (float* value :
         {&mSizeX, &mSizeZ, &mCellWidthX, &mCellWidthZ, &mInverseCellWidthX, &mInverseCellWidthZ})
    {
        if (!ReadFloat(stream, *value))
            return false;
    }
    if (!stream.GetSint32(mCellCountX) || !stream.GetSint32(mCellCountZ))
        return false;
    // The cells must cover the size the way SetSize divides it; a record
    // claiming more than the largest city is damaged.
    const bool countsFit = mCellCountX >= 0 && mCellCountX <= kLargestCellCount && mCellCountZ >= 0 &&
                           mCellCountZ <= kLargestCellCount;
    // The check uses the fixed kInverseCellWidth, not the inverse widths read from the record, and
    // the product is cut down to a whole number. Were the constant 0.0625, a size of 1024 would
    // need a count of 64, and 63 would be refused.
    return countsFit && mSizeX >= 0.0f && mSizeZ >= 0.0f &&
           mCellCountX == int32(mSizeX * kInverseCellWidth) &&
           mCellCountZ == int32(mSizeZ * kInverseCellWidth);
}

void cVQMCity::ReadComponents(cIHBIStream& stream, uint16 version)
{
    const std::vector<eVQMCityComponent>& saved = VQMCityComponentSaveOrder();
    for (size_t place = 1; place <= saved.size(); ++place)
    {
        // Skipped without touching the stream, because an older record has no bytes for this
        // component.
        if (version < FirstRecordVersionWith(place))
            continue;
        const eVQMCityComponent row = saved[place - 1];
        void* face = nullptr;
        // A component that cannot be read leaves its slot as it was, and the loop goes on with the
        // next one.
        if (VQMReadHBSerializable(stream, VQMCityComponents()[row].iid, &face, false) && face)
            AdoptLoadedComponent(row, face);
    }
}

// The face is an interface pointer with its type erased, so the conversion to cIHBUnknown has to
// go through the same table row whose interface ID was used to read it.
void cVQMCity::AdoptLoadedComponent(eVQMCityComponent row, void* face)
{
    cIHBUnknown* component = VQMCityComponents()[row].face->adopt(face);
    // The new component is in its slot before the previous one is released, so code run by that
    // release does not find a dying object there.
    if (cIHBUnknown* previous = std::exchange(mComponents[row], component))
        VQMCityComponents()[row].face->release(previous);
}

void cVQMCity::ReadCheatCodes(cIHBIStream& stream)
{
    cVQMAutoLoadRecord record(stream, kCheatCodeRecordKey.type, kCheatCodeRecordKey.group,
                              kCheatCodeRecordKey.instance);
    cIHBCheatCodeManager* cheats = WL::spCCM;
    // A save without this record, or with another version of it, leaves the cheat manager as it is
    // and does not fail the load.
    if (!record.IsOpen() || record.mVersion != kCheatCodeRecordVersion || !cheats)
        return;
    uint32 size = 0;
    if (!record.mpRecord->GetFieldUint32(size))
        return;
    // A count the record cannot hold is damage, not data.
    const uint32 left = record.mpRecord->GetSize() - record.mpRecord->GetPosition();
    // Tested before the buffer is allocated, so a damaged count cannot demand a huge one. With 20
    // bytes left, a size of 20 passes and 24 is refused.
    if (size > left)
        return;
    std::vector<char> data(size);
    // A size of 0 skips the read but still reaches the manager, as an empty set.
    if (size == 0 || record.mpRecord->GetFieldVoid(data.data(), size))
        cheats->SetCheatCodeSaveData(data.data(), size);
}

void cVQMCity::ReadLocalizedNames(cIHBPersistDBSegment* segment)
{
    cIHBLanguageManager* languages = JX::LM();
    if (!languages)
        return;
    const uint32 language = languages->GetCurrentLanguage();
    cJXString text;
    // The instance is the language the game runs in now, not one stored with the city. A file with
    // names only in other languages keeps those from the city's record.
    if (VQMReadStringRecord(segment, kLocalizedCityNameGroup, language, text))
        SetCityName(text);
    if (VQMReadStringRecord(segment, kLocalizedMayorNameGroup, language, text))
        SetMayorName(text);
}

void cVQMCity::ReadRetainedRecords(cIHBPersistDBSegment* segment)
{
    // Emptied first, so that reading again replaces the kept records instead of writing duplicates
    // at the next save.
    mRetainedRecords.clear();
    cJXAutoRefCount<cHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    cJXAutoRefCount<cHBPersistResourceKeyFilterByGroup> filter(
        new cHBPersistResourceKeyFilterByGroup(kRetainedRecordGroup));
    segment->GetResourceKeyList(keys, filter);
    for (uint32 i = 0; i < keys->Size(); ++i)
    {
        tRetainedRecord record{keys->GetKey(i), {}};
        // A record that cannot be read within the size limit is left out of the list, and so is
        // not written back.
        if (VQMReadBinaryRecord(segment, record.first, record.second, kLargestRetainedRecord))
            mRetainedRecords.push_back(std::move(record));
    }
}

void cVQMCity::WriteRegionViewThumbnail(cIHBPersistDBSegment* segment, const cIHBString& path, bool keep)
{
    if (!segment)
        return;
    // A lowered flag sends this save to the copy from the file at path; a raised one goes straight
    // to making a new picture. Keep lowers it for this save, and both ways out below raise it
    // again.
    if (keep)
        mbThumbnailsCurrent = false;
    if (!mbThumbnailsCurrent && CopyThumbnails(segment, path))
    {
        mbThumbnailsCurrent = true;
        return;
    }
    // Without a picture of its own or a stock one, the file keeps the ones it
    // had.
    if (!VQMWriteCityRegionViewThumbnail(segment) && !VQMWriteDefaultCityRegionViewThumbnail(segment))
        WriteKeptRecords(segment, mThumbnailRecords);
    mbThumbnailsCurrent = true;
}

// Holds the pictures the file came with in memory, as the last resort of WriteRegionViewThumbnail.
void cVQMCity::ReadThumbnails(cIHBPersistDBSegment* segment)
{
    mThumbnailRecords.clear();
    for (const cHBPersistResourceKey& key : kThumbnailKeys)
    {
        tRetainedRecord record{key, {}};
        if (VQMReadBinaryRecord(segment, key, record.second, kLargestThumbnail))
            mThumbnailRecords.push_back(std::move(record));
    }
}

bool cVQMCity::CopyThumbnails(cIHBPersistDBSegment* segment, const cIHBString& path)
{
    // With no file at the path there is nothing to copy, and the caller goes on to make a picture.
    if (path.Strlen() == 0 || !cJXFile::FileExists(cJXString(path)))
        return false;
    cIHBPersistDBSegment* previous = VQMOpenSaveGame(path, false, true);
    if (!previous)
        return false;
    // The first key decides: without it nothing is copied and the result is false. The other three
    // are copied if present, and their failures do not matter.
    const bool copied = CopyRecord(previous, segment, kThumbnailKeys[0]);
    if (copied)
    {
        for (size_t i = 1; i < std::size(kThumbnailKeys); ++i)
            CopyRecord(previous, segment, kThumbnailKeys[i]);
    }
    // Reached whether or not the copy worked, so the opened file is closed in both cases.
    VQMCloseSaveGame(previous);
    return copied;
}
