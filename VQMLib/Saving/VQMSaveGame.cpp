/*
 * Opens a saved city as a segment of keyed records, reads and writes records in it, and picks the
 * name a city is saved under. VQMOpenSaveGame hands out one reference that VQMCloseSaveGame ends,
 * and the summary functions taking a path do their work between those two calls. Naming a file
 * uses the same readers: where a name is already on disk, the serial number in that file's summary
 * helps tell whether it belongs to the same city.
 */
#include "VQMLib/Saving/VQMSaveGame.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Saving/VQMFileReplacement.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMAutoSaveStream.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <utility>

namespace
{
constexpr uint32 kRecordRead = 1;
constexpr uint32 kRecordReadWrite = 3;

constexpr const char* kSaveNamePrefix = "City - ";
constexpr const char* kSaveNameExtension = ".vqm";
// The longest file name Linux takes, less room for " (4294967295)".
constexpr uint32 kLongestFileName = 255;
constexpr uint32 kLongestSaveName = kLongestFileName - 13;

// Both ends count as accepted, so 62 and 66 pass while 61 and 67 do not. The 0 that stands for an
// unreadable version record fails here too.
bool AcceptedVersion(uint32 version)
{
    return version >= kVQMAppLoadSaveVersionOldest && version <= kVQMAppLoadSaveVersion;
}

void ShutDownAndRelease(cIHBPersistDBSegment* segment)
{
    segment->Shutdown();
    segment->Release();
}

// The whole record, or false when it is missing, unreadable or would not
// fit in memory.
bool ReadWholeRecord(cIHBPersistDBSegment& segment, const cHBPersistResourceKey& key, std::vector<uint8>& out,
                     uint32 maximum)
{
    const uint32 size = segment.GetRecordSize(key);
    if (size == cIHBPersistDBSegment::kNoSize || size > maximum)
        return false;
    // Filled apart from out, which changes only by the swap at the end, so a failed read leaves
    // the caller's bytes as they were.
    std::vector<uint8> bytes;
    try
    {
        bytes.resize(size);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    uint32 read = size;
    // read goes in as the room available and comes back as a count. Both it and the returned size
    // have to match, or a short read would pass as a whole record. An empty record needs no read
    // and succeeds with no bytes.
    if (size != 0 && (segment.ReadRecord(key, bytes.data(), read) != size || read != size))
        return false;
    out.swap(bytes);
    return true;
}

// An open string record's serial face, closed when this goes.
class cStringRecord
{
public:
    cStringRecord(cIHBPersistDBSegment* segment, uint32 group, uint32 instance, uint32 mode)
        : mpSegment(segment)
    {
        // Serial() stays null both when the open fails and when the record has no serial
        // interface, so callers test that one pointer. In the second case the record is still open
        // and the destructor closes it.
        if (!segment || !segment->OpenRecord({kVQMStringRecordType, group, instance}, &mpRecord, mode))
            mpRecord = nullptr;
        else
            mpRecord->QueryInterface(cIHBPersistDBSerialRecord::kIID, mpSerial.AsPPVoidParam());
    }
    ~cStringRecord() { Close(); }
    cStringRecord(const cStringRecord&) = delete;
    cStringRecord& operator=(const cStringRecord&) = delete;

    cIHBPersistDBSerialRecord* Serial() { return mpSerial; }
    bool Close()
    {
        mpSerial = nullptr;
        if (!mpRecord)
            return false;
        // Emptying mpRecord makes a second call, such as the destructor's after an explicit Close,
        // return false without touching the segment again.
        cIHBPersistDBRecord* record = std::exchange(mpRecord, nullptr);
        const bool closed = mpSegment->CloseRecord(&record);
        if (!closed && !mpSegment->AbortRecord(&record))
            record->Release();
        return closed;
    }

private:
    // Held without a reference: the segment has to outlive this object, whose destructor still
    // calls it.
    cIHBPersistDBSegment* mpSegment;
    cIHBPersistDBRecord* mpRecord = nullptr;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mpSerial;
};

cIVQMRegionalCity* CreateRegionalCity()
{
    cIVQMRegionalCity* city = nullptr;
    cIHBCOM* registry = ZADID();
    if (registry && registry->GetClassObject(cIVQMRegionalCity::kCLSID, cIVQMRegionalCity::kIID,
                                             reinterpret_cast<void**>(&city)))
        return city;
    // The region view registers its class; without it there is nothing to
    // read the summary into.
    return nullptr;
}

cJXAutoRefCount<cIHBSerializable> SerializableOf(const cIVQMRegionalCity* city)
{
    cJXAutoRefCount<cIHBSerializable> serializable;
    if (city)
        const_cast<cIVQMRegionalCity*>(city)->QueryInterface(cIHBSerializable::kIID,
                                                             serializable.AsPPVoidParam());
    return serializable;
}

// The serial number of the city saved in a file, when it can be read.
bool ReadSavedSerial(const cJXString& path, uint32& serial)
{
    cIVQMRegionalCity* city = nullptr;
    if (!VQMReadRegionalCity(path, city))
        return false;
    serial = city->GetCitySerialNumber();
    city->Release();
    return true;
}

// "City - <name>.vqm", the name cut first where the whole would be too long
// for a file name once a number is added.
void MakeSaveFileName(const cIHBString& cityName, cJXString& out)
{
    // With 7 characters of prefix and 4 of extension, frame is 11, and of the 242 allowed the city
    // name may keep 231.
    const uint32 frame = uint32(std::strlen(kSaveNamePrefix) + std::strlen(kSaveNameExtension));
    cJXString name(kSaveNamePrefix);
    cJXString city;
    VQMLimitStringLength(cityName, city, kLongestSaveName - frame);
    name.Append(city);
    name.Append(kSaveNameExtension, uint32(std::strlen(kSaveNameExtension)));
    VQMSanitizeFileName(name, out);
}
} // namespace

cIHBPersistDBSegment* VQMOpenSaveGame(const cIHBString& path, bool write, bool check)
{
    cJXAutoRefCount<cVQMDBSegment> game(new cVQMDBSegment);
    cIHBPersistDBSegment* segment = game->AsIHBPersistDBSegment();
    // This reference is the one the caller gets. It has to be taken before game lets go of its
    // own, or the segment could be destroyed in between.
    segment->AddRef();
    game = nullptr;
    if (!segment->Init())
    {
        segment->Release();
        return nullptr;
    }
    // The version is itself a record, so it can be checked once the file is open and not before.
    // With check set, a file opened for writing is tested as well.
    if (!segment->SetPath(path) || !segment->Open(!write, write) ||
        (check && !AcceptedVersion(VQMReadAppLoadSaveVersion(segment))))
    {
        ShutDownAndRelease(segment);
        return nullptr;
    }
    return segment;
}

bool VQMCloseSaveGame(cIHBPersistDBSegment* segment)
{
    if (!segment || !segment->IsOpen())
        return false;
    // Closing a save writes it, so its failure is the caller's to know.
    const bool closed = segment->Close();
    ShutDownAndRelease(segment);
    return closed;
}

uint32 VQMReadAppLoadSaveVersion(cIHBPersistDBSegment* segment)
{
    uint8 bytes[4] = {};
    uint32 size = sizeof bytes;
    if (segment->ReadRecord(kVQMSaveVersionKey, bytes, size) == sizeof bytes && size == sizeof bytes)
        return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
    // A file from before versions were recorded counts as current.
    return segment->TestForRecord(kVQMSaveVersionKey) ? 0 : kVQMAppLoadSaveVersion;
}

bool VQMWriteAppLoadSaveVersion(cIHBPersistDBSegment* segment)
{
    uint8 bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8(kVQMAppLoadSaveVersion >> (8 * i));
    return segment->WriteRecord(kVQMSaveVersionKey, bytes, sizeof bytes);
}

bool VQMReadBinaryRecord(cIHBPersistDBSegment* segment, const cHBPersistResourceKey& key,
                         std::vector<uint8>& out, uint32 maximum)
{
    return segment && ReadWholeRecord(*segment, key, out, maximum);
}

int32 VQMReadBinaryRecord(cIHBPersistDBSegment* segment, const cHBPersistResourceKey& key,
                          const cIHBString& filePath)
{
    std::vector<uint8> bytes;
    // The limit keeps the size within int32, so the count returned cannot be mistaken for the -1
    // of a failure.
    if (!segment || !ReadWholeRecord(*segment, key, bytes, INT32_MAX))
        return -1;
    if (!JXReplaceFile(filePath, bytes.data(), uint32(bytes.size())))
        return -1;
    return int32(bytes.size());
}

int32 VQMReadBinaryRecord(const cHBPersistResourceKey& key, const cIHBString& filePath)
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!WL::spRM ||
        !WL::spRM->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return -1;
    return VQMReadBinaryRecord(segment, key, filePath);
}

bool VQMReadStringRecord(cIHBPersistDBSegment* segment, uint32 group, uint32 instance, cIHBString& out)
{
    cStringRecord record(segment, group, instance, kRecordRead);
    return record.Serial() && record.Serial()->GetFieldString(out);
}

bool VQMWriteStringRecord(cIHBPersistDBSegment* segment, uint32 group, uint32 instance,
                          const cIHBString& text)
{
    cStringRecord record(segment, group, instance, kRecordReadWrite);
    const bool written = record.Serial() && record.Serial()->SetFieldString(text);
    // Close stands first in the test so that it runs even after a failed write. A text that was
    // set but whose record did not close counts as not written.
    return record.Close() && written;
}

bool VQMReadRegionalCity(cIHBPersistDBSegment* segment, cIVQMRegionalCity*& out)
{
    cVQMAutoLoadStream stream(segment, kVQMRegionalCityKey.type, kVQMRegionalCityKey.group,
                              kVQMRegionalCityKey.instance);
    if (!stream.IsOpen())
        return false;
    cJXAutoRefCount<cIVQMRegionalCity> city;
    *reinterpret_cast<cIVQMRegionalCity**>(city.AsPPVoidParam()) = CreateRegionalCity();
    cJXAutoRefCount<cIHBSerializable> serializable = SerializableOf(city);
    if (!serializable || !serializable->Read(*stream.mpStream))
        return false;
    // The caller's reference, taken before city drops its own on return. out is set after a
    // complete Read, so a failed one leaves it untouched.
    city->AddRef();
    out = city;
    out->Init();
    return true;
}

bool VQMReadRegionalCity(const cIHBString& path, cIVQMRegionalCity*& out)
{
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(path, false, true);
    if (!segment)
        return false;
    const bool read = VQMReadRegionalCity(segment, out);
    VQMCloseSaveGame(segment);
    return read;
}

bool VQMIsCitySummaryFile(const cIHBString& path)
{
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(path, false, true);
    if (!segment)
        return false;
    cJXAutoRefCount<cHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    segment->GetResourceKeyList(keys, nullptr);
    // The summary has to be present, and the loop then stops at the first key that is neither it
    // nor the version. A file with just those two gives true, one with a single further record
    // false.
    bool summary = segment->TestForRecord(kVQMRegionalCityKey);
    for (uint32 i = 0; i < keys->Size() && summary; ++i)
        summary = keys->GetKey(i) == kVQMRegionalCityKey || keys->GetKey(i) == kVQMSaveVersionKey;
    VQMCloseSaveGame(segment);
    return summary;
}

bool VQMWriteRegionalCity(cIHBPersistDBSegment* segment, const cIVQMRegionalCity* city)
{
    cJXAutoRefCount<cIHBSerializable> serializable = SerializableOf(city);
    cVQMAutoSaveStream stream(segment, kVQMRegionalCityKey.type, kVQMRegionalCityKey.group,
                              kVQMRegionalCityKey.instance, kVQMRegionalCityRecordVersion);
    if (!stream.IsOpen() || !serializable)
        return false;
    const bool written = serializable->Write(*stream.mpStream);
    return stream.Close() && written;
}

bool VQMWriteRegionalCity(const cIHBString& path, const cIVQMRegionalCity* city)
{
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(path, true, true);
    if (!segment)
        return false;
    const bool written = VQMWriteRegionalCity(segment, city);
    // Closing comes first so the segment is let go even when the write failed; success needs both.
    return VQMCloseSaveGame(segment) && written;
}

void VQMCreateSavePathForCity(const cIHBString& cityName, uint32 serial, cJXString& out,
                              const cIHBString* ownFile)
{
    out.FromChar("");
    cIVQMNation* nation = WL::spVQM ? WL::spVQM->GetNation() : nullptr;
    cIVQMRegion* region = nation ? nation->GetActiveRegion() : nullptr;
    if (!region)
        return;
    const cJXString regions(nation->GetRegionDirectory());
    cJXString folder;
    if (ResolvePath(folder, cJXString(region->GetDirectoryName()), &regions))
        VQMCreateSavePathForCity(folder, cityName, serial, out, ownFile);
}

void VQMCreateSavePathForCity(const cIHBString& folder, const cIHBString& cityName, uint32 serial,
                              cJXString& out, const cIHBString* ownFile)
{
    cJXString name;
    MakeSaveFileName(cityName, name);
    // The name is one entry of the folder, so joining them is all that is
    // needed, whatever the length of the folder's path.
    out.Copy(folder);
    if (out.Strlen() != 0 && out.Data()[out.Strlen() - 1] != '/')
        out.Append("/", 1);
    out.Append(name);
    const cJXString basePath(out);
    // The last dot is the extension's, so a dot in the city's name does not matter: "City - St.
    // Ives.vqm" becomes "City - St. Ives (2).vqm".
    const uint64 dot = basePath.RFind(".", cIHBString::kNotFound, true);
    for (uint32 n = 2; cJXFile::FileExists(out); ++n)
    {
        if (ownFile && VQMIsSameFile(out, *ownFile))
            return;
        uint32 saved = 0;
        // With serial 0 no summary is read, and a free name or ownFile has to end the loop. A file
        // whose summary cannot be read counts as another city's, so the search moves on to the
        // next number.
        if (serial != 0 && ReadSavedSerial(out, saved) && (saved == serial || saved == 0))
            return;
        // The next try starts again from the name without a number, or the third would carry "(2)"
        // and "(3)" together.
        out.Copy(basePath);
        const std::string number = " (" + std::to_string(n) + ")";
        out.Insert(uint32(dot), number.data(), uint32(number.size()));
    }
}

uint32 VQMCreateCitySerialNumber()
{
    const time_t now = std::time(nullptr);
    // Month 1 is February and its day 0 the day before the first, which mktime turns into 31
    // January 2000 in local time.
    std::tm endOfJanuary2000{};
    endOfJanuary2000.tm_year = 100;
    endOfJanuary2000.tm_mon = 1;
    endOfJanuary2000.tm_mday = 0;
    endOfJanuary2000.tm_isdst = 1;
    const time_t start = std::mktime(&endOfJanuary2000);
    tzset();
    // timezone holds the seconds local standard time lies behind UTC, filled in by tzset. Adding
    // it undoes the offset in start: five hours west, start lies 18000 seconds later and timezone
    // is 18000.
    const long westOfUTC = timezone;
    cJXRandom random(cJXRandom::kSeedFromClock);
    const uint32 noise = random.RandomUint32Uniform();
    const uint32 seconds = uint32(int64(now) - int64(start) + westOfUTC);
    // The shift drops the top four bits of the count, so it comes round again after 2^28 seconds,
    // about eight and a half years. With 100 seconds and low noise bits of 5 the result is 1600 +
    // 5 = 1605.
    return seconds << 4 | (noise & 0xF);
}
