#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

class cIHBPersistDBSegment;
class cIHBString;
class cIVQMRegionalCity;
class cJXString;

// Free functions around saved-city files: opening and closing them, their
// save version, whole records, string records, the regional-city summary,
// the choice of a save file's name and the city serial number.

// The save version written now, and the oldest one still loaded.
constexpr uint32 kVQMAppLoadSaveVersion = 66;
constexpr uint32 kVQMAppLoadSaveVersionOldest = 62;

// The record holding the save version, as 4 raw little-endian bytes.
constexpr cHBPersistResourceKey kVQMSaveVersionKey{0xEA3FF4F5, 0xEA3FF506, 0xEA3FF4F5};
// The regional-city summary the region view reads without loading the city.
constexpr cHBPersistResourceKey kVQMRegionalCityKey{0xCA027EDB, 0xCA027EE1, 0};
constexpr uint16 kVQMRegionalCityRecordVersion = 1;
// The type of string records.
constexpr uint32 kVQMStringRecordType = 0x2026960B;

// A new game save segment on the file, opened for writing (existing records
// kept) or reading; with check set, a file of a version outside 62..66 is
// refused. The caller gets one reference; null on failure.
cIHBPersistDBSegment* VQMOpenSaveGame(const cIHBString& path, bool write, bool check);
// Closes, shuts down and releases the segment; false when closing failed
// (a save not written), or, with the reference left alone, when it is not
// open.
bool VQMCloseSaveGame(cIHBPersistDBSegment* segment);

// The current version for a file without the record; 0 for one whose record
// cannot be read.
uint32 VQMReadAppLoadSaveVersion(cIHBPersistDBSegment* segment);
bool VQMWriteAppLoadSaveVersion(cIHBPersistDBSegment* segment);

// The whole record into out; false, out unchanged, when it is missing or
// larger than maximum.
bool VQMReadBinaryRecord(cIHBPersistDBSegment* segment, const cHBPersistResourceKey& key,
                         std::vector<uint8>& out, uint32 maximum);
// The whole record as the content of a file. The file is replaced only once
// the copy is complete: on failure an existing file keeps its content and no
// new one is left. The bytes copied, or -1.
int32 VQMReadBinaryRecord(cIHBPersistDBSegment* segment, const cHBPersistResourceKey& key,
                          const cIHBString& filePath);
// The same from whichever segment of the resource manager holds the key.
int32 VQMReadBinaryRecord(const cHBPersistResourceKey& key, const cIHBString& filePath);

bool VQMReadStringRecord(cIHBPersistDBSegment* segment, uint32 group, uint32 instance, cIHBString& out);
// Creates the record when missing.
bool VQMWriteStringRecord(cIHBPersistDBSegment* segment, uint32 group, uint32 instance,
                          const cIHBString& text);

// The summary of a saved city, made by the class registry and initialised;
// out gets one reference.
bool VQMReadRegionalCity(const cIHBString& path, cIVQMRegionalCity*& out);
bool VQMReadRegionalCity(cIHBPersistDBSegment* segment, cIVQMRegionalCity*& out);
// The path form needs a saved city of an accepted version already there.
bool VQMWriteRegionalCity(const cIHBString& path, const cIVQMRegionalCity* city);
// True for a file of an accepted version that holds a tile's summary and
// nothing else but its version: a city not founded yet, as a region ships
// one, with nothing to lose when a new city is founded in its place.
bool VQMIsCitySummaryFile(const cIHBString& path);
bool VQMWriteRegionalCity(cIHBPersistDBSegment* segment, const cIVQMRegionalCity* city);

// The save file of a city in the active region's folder; empty when no
// region is open.
void VQMCreateSavePathForCity(const cIHBString& cityName, uint32 serial, cJXString& out,
                              const cIHBString* ownFile = nullptr);
// "City - <name>.vqm" in folder, or " (2)", " (3)", ... before the ".vqm"
// while the name is taken by another city's file. A file of the same serial
// number, or of none, is this city's own, as is ownFile, the file the city
// was read from or saved to, summary or not. The name always stays one
// entry of folder, short enough for the file system with any number added.
void VQMCreateSavePathForCity(const cIHBString& folder, const cIHBString& cityName, uint32 serial,
                              cJXString& out, const cIHBString* ownFile = nullptr);

// Seconds since the end of January 2000 in the upper 28 bits, 4 random bits
// below.
uint32 VQMCreateCitySerialNumber();
