#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cHBRESIDtoExtensionMap;
class cIHBPersistDBSegment;
class cIHBPersistRESIDtoExtensionMap;
class cIHBString;
class cJXString;

// A folder of ordinary files seen as a segment: every file whose name and
// extension give a resource key is the record of that key. Keys in the
// segment's default group are named by their instance alone ("000012ab.xyz"),
// other keys by instance and group ("000012ab00005678.xyz").
class cIHBPersistDBSegmentDirectoryFiles : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x856C8CF7;

    // The segment interface of the same object, no reference added.
    virtual cIHBPersistDBSegment* AsIDBSegment() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Sets up and opens the folder at path; "%DataDirectory%" and
    // "%Language%" in it are replaced by the data folder and the language's
    // folder name. The flag is not used.
    virtual bool Init(uint32 segmentID, const cIHBString* path, bool flag) = 0;
    // Always ends with '/'.
    virtual const cJXString& Path() const = 0;
    virtual void GetPath(cIHBString& path) = 0;
    // Refused while open; backslashes become '/' and a last '/' is added.
    virtual bool SetPath(const cIHBString& path) = 0;
    virtual void SetDefaultGroupId(uint32 group) = 0;
    virtual uint32 GroupId() const = 0;
    virtual cHBRESIDtoExtensionMap& ExtensionMap() = 0;
    // A new map holding a copy of the segment's, with one reference for the caller.
    virtual bool GetRESIDtoExtensionMap(cIHBPersistRESIDtoExtensionMap** map) = 0;
    virtual bool AddExtensionAssociation(uint32 type, const cIHBString& extension) = 0;
    // Where in a name the key's hexadecimal digits may stand.
    virtual void SetAllowedIDPositions(bool atStart, bool atEnd) = 0;
    // Lets any other name key as a hash of the name.
    virtual void SetAllowTextAsKey(bool allow) = 0;
    // The name of the file that holds an indexed key, with its extension.
    virtual bool GetFileNameFromKey(const cHBPersistResourceKey& key, cIHBString& name) = 0;
    virtual bool GetFilePathFromKey(const cHBPersistResourceKey& key, cIHBString& path) = 0;
    // name without its extension, extension without its dot.
    virtual bool GetKeyFromFileName(const cIHBString& name, const cIHBString& extension,
                                    cHBPersistResourceKey& key) = 0;
    virtual bool IsFileNameValid(const cIHBString& fileName) = 0;
    // A key of the type in the default group that is not indexed yet.
    virtual bool GenerateNewKey(uint32 type, cHBPersistResourceKey& key) = 0;
    // With names null: the number of indexed files. Otherwise fills names
    // from the first entry, in key order, until count are filled, the index
    // ends or a null entry is met; returns the number filled.
    virtual uint32 EnumerateRecordFiles(cIHBString** names, uint32 count) = 0;
    virtual bool GetFileChangeDetection() = 0;
    // Rescans the folder in the background every seconds (at least 15) to
    // twice that, on the timer thread.
    virtual bool SetFileChangeDetection(bool on, uint32 seconds) = 0;
    // One rescan; true when the index changed.
    virtual bool DoFileChangeCheck() = 0;
};
