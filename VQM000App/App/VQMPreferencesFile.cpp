#include "VQM000App/App/VQMPreferencesFile.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQM000App/App/VQMPreferencesBytes.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
cJXAutoRefCount<cHBDBSegmentPackedFile> OpenPackage(const cJXString& path, bool write)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    if (package->Init() && package->SetPath(path) && package->Open(true, write))
        return package;
    package->Shutdown();
    return {};
}

bool ClosePackage(cHBDBSegmentPackedFile& package)
{
    const bool closed = package.Close();
    package.Shutdown();
    return closed;
}

// The record holds a uint16 version and the preferences record's bytes, the
// form of every versioned record of a package, which the game library's
// scoped load and save records read and write; until those are in place
// the record is opened here with the same bytes. A record that does not
// open as a serial record is given back unused.
bool WithSerialRecord(cIHBPersistDBSegment& package, uint16 mode,
                      const std::function<bool(cIHBPersistDBSerialRecord&)>& use)
{
    cIHBPersistDBRecord* record = nullptr;
    if (!package.OpenRecord(kVQMPreferencesKey, &record, mode) || !record)
        return false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    const bool used =
        record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) && use(*serial);
    serial = nullptr;
    // Closing writes a record opened for writing; a record whose close
    // failed is no longer open, so the reference is given back either way.
    bool closed = false;
    if (used)
        closed = package.CloseRecord(record);
    else
        package.AbortRecord(record);
    record->Release();
    return closed;
}

// The record's body; false with why when the record is missing, of another
// version or short.
bool ReadPreferencesRecord(cIHBPersistDBSegment& package, std::vector<uint8>& body, std::string& problem)
{
    problem = "the file holds no preferences record";
    return WithSerialRecord(package, cHBPersistDBRecord::kAccessRead,
                            [&](cIHBPersistDBSerialRecord& record)
                            {
                                uint16 version = 0;
                                if (!record.GetFieldUint16(version))
                                    return problem = "the preferences record is empty", false;
                                if (version != kVQMPreferencesVersion)
                                    return problem = "the preferences record is of version " +
                                                     std::to_string(version) + ", not " +
                                                     std::to_string(kVQMPreferencesVersion),
                                           false;
                                if (!record.GetFieldVoid(body.data(), uint32(body.size())))
                                    return problem = "the preferences record is shorter than " +
                                                     std::to_string(body.size()) + " bytes",
                                           false;
                                problem = "the preferences record does not close";
                                return true;
                            });
}

bool WritePreferencesRecord(cIHBPersistDBSegment& package, const std::vector<uint8>& body)
{
    return WithSerialRecord(package, cHBPersistDBRecord::kAccessRead | cHBPersistDBRecord::kAccessWrite,
                            [&](cIHBPersistDBSerialRecord& record)
                            {
                                return record.SetFieldUint16(kVQMPreferencesVersion) &&
                                       record.SetFieldVoid(body.data(), uint32(body.size()));
                            });
}

// Writes a new package holding only the record, beside the file it replaces.
bool WritePreferencesPackage(const cJXString& path, const std::vector<uint8>& body)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> package = OpenPackage(path, true);
    if (!package)
        return false;
    const bool written = WritePreferencesRecord(*package, body);
    return ClosePackage(*package) && written;
}

// The fields the command line sets anew at every start are stored as their
// defaults.
std::vector<uint8> StoredPreferences(const VQMPreferences& live)
{
    auto stored = std::make_unique<VQMPreferences>(live);
    stored->mApp.mLanguageID = 1;
    std::memset(stored->mApp.mLanguageName, 0, sizeof stored->mApp.mLanguageName);
    stored->mApp.mbIMEOn = 1;
    return VQMPreferencesToBytes(*stored);
}

// The file's preferences; false with why when the file is there but does
// not read, and with an empty why when there is no file.
bool ReadPreferencesPackage(const cJXString& path, VQMPreferences& preferences, std::string& problem)
{
    problem.clear();
    if (!cJXFile::FileExists(path))
        return false;
    cJXAutoRefCount<cHBDBSegmentPackedFile> package = OpenPackage(path, false);
    if (!package)
    {
        problem = "the file does not open as a preferences package";
        return false;
    }
    std::vector<uint8> body(VQMPreferences::kSize);
    const bool read = ReadPreferencesRecord(*package, body, problem) &&
                      VQMPreferencesFromBytes(body.data(), body.size(), preferences);
    ClosePackage(*package);
    return read;
}
} // namespace

bool VQMReadPreferencesFile(const cJXString& path, VQMPreferences& preferences, std::string* problem)
{
    std::string why;
    const bool read = ReadPreferencesPackage(path, preferences, why);
    if (problem)
        *problem = read ? std::string() : why;
    return read;
}

bool VQMSavePreferencesFile(const cJXString& path, const VQMPreferences& preferences)
{
    cJXString folder;
    cJXString name;
    cJXString extension;
    Splitpath(path, nullptr, &folder, &name, &extension);
    cJXString temporary(name);
    temporary.Append(extension);
    temporary.Append(".", 1);
    if (!cJXFile::MakeTempFileName(folder, temporary, ".tmp"))
    {
        VQMAppLogError("The preferences could not be saved: no new file could be made in the folder of",
                       path);
        return false;
    }
    if (!WritePreferencesPackage(temporary, StoredPreferences(preferences)))
    {
        cJXFile::Remove(temporary);
        VQMAppLogError("The preferences could not be saved: the new file could not be written beside", path);
        return false;
    }
    if (!JXReplaceFileWith(path, temporary))
    {
        cJXFile::Remove(temporary);
        VQMAppLogError("The preferences could not be saved: the new file could not take the place of", path);
        return false;
    }
    return true;
}
