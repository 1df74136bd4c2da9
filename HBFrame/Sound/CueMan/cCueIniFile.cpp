/*
 * Applies the sound configuration to the running engine: sections are read through the cJXIniFile
 * base as key and value text, split into fields and turned into calls on the sound, cue and
 * resource managers. EnumDefaultEntries drives the whole pass. Packed segments come first because
 * they fill mSkippedSegments, which InitDBSegments consults to leave folder segments out. Services
 * are looked up at the moment of use, and a missing one skips the work that needs it.
 */
#include "HBFrame/Sound/CueMan/cCueIniFile.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndDataSourceCreator.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSoundCreator.h"
#include "HBFrame/Sound/cIHBSoundCreatorSoundDefRegistrar.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
using tLines = std::vector<std::pair<std::string, std::string>>;

uint32 IniNumber(const std::string& text)
{
    return uint32(JXConvertToUintPtrA(text.c_str()));
}

// The text before the first separator and the text after it; without a
// separator, the whole text and nothing.
std::pair<std::string, std::string> IniSplitAt(const std::string& text, char separator)
{
    const size_t found = text.find(separator);
    if (found == std::string::npos)
        return {text, {}};
    // Later separators stay in the second part: "7;Pack;a.dat" gives "7" and "Pack;a.dat", which a
    // second call can split again.
    return {text.substr(0, found), text.substr(found + 1)};
}

std::string IniTrimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // For "  ab " the first kept position is 2 and the last 3, so 3 - 2 + 1 = 2 characters are
    // taken.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The context has to point to a tLines, as the cast is unchecked. Repeated keys are all kept, in
// the order they arrive.
void CollectIniLine(const cJXString& key, const cJXString& value, void* context)
{
    static_cast<tLines*>(context)->emplace_back(key.ToChar(), value.ToChar());
}

// Gives an empty pointer when the framework, its registry or the object is missing, so callers
// test the result. The interface type has to match iid, because the pointer is filled through an
// untyped parameter.
template <class tInterface> cJXAutoRefCount<tInterface> CreateByClass(uint32 classID, uint32 iid)
{
    cJXAutoRefCount<tInterface> made;
    cIHBFrameWork* framework = JXGetFramework();
    if (cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr)
        registry->GetClassObject(classID, iid, made.AsPPVoidParam());
    return made;
}

cJXAutoRefCount<cIHBPersistResourceManager> IniResourceManager()
{
    cJXAutoRefCount<cIHBPersistResourceManager> manager;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                    manager.AsPPVoidParam());
    return manager;
}
} // namespace

// The data directory is copied once, here; without a sound system it stays empty and ExpandedPath
// puts nothing in the token's place.
cCueIniFile::cCueIniFile()
{
    if (cIHBSndSys* sounds = JX::SS())
        mDataDirectory = cJXString(sounds->DataDirectory()).ToChar();
}

cCueIniFile::cCueIniFile(cIHBFile* file) : cJXIniFile(file)
{
    if (cIHBSndSys* sounds = JX::SS())
        mDataDirectory = cJXString(sounds->DataDirectory()).ToChar();
}

// Adds a reference on the caller's behalf; CueIniFileCreate adds none itself.
cICueIniFile* cCueIniFile::Create()
{
    cICueIniFile* made = new cCueIniFile;
    made->AddRef();
    return made;
}

std::map<uint32, std::string>& cCueIniFile::SndDataSourceCreatorSectionName()
{
    static std::map<uint32, std::string> sNames;
    return sNames;
}

bool cCueIniFile::EnumEntries(const cJXString& section, EnumCallback callback, void* context)
{
    return cJXIniFile::EnumEntries(section, callback, context);
}

bool cCueIniFile::ReadEntry(const cJXString& section, const cJXString& key, cJXString& value)
{
    return cJXIniFile::ReadEntry(section, key, value);
}

// Keys 10, 2 and 2 give two entries, 2 and then 10, with the second text of 2 kept.
cCueIniFile::NumberedLines cCueIniFile::ReadNumbered(const char* section)
{
    tLines lines;
    cJXIniFile::EnumEntries(cJXString(section), &CollectIniLine, &lines);
    NumberedLines numbered;
    for (auto& [key, value] : lines)
        numbered[IniNumber(key)] = std::move(value);
    return numbered;
}

// Replaces the token only at the very start; another path comes back untouched, separators
// included. No separator is inserted: "%DataDirectory%a.dat" becomes "Data/a.dat" only if the data
// directory is "Data/" with its slash.
std::string cCueIniFile::ExpandedPath(std::string path) const
{
    const size_t token = std::strlen(kDataDirectoryToken);
    if (path.compare(0, token, kDataDirectoryToken) != 0)
        return path;
    cJXString adjusted;
    VQMAdjustPathSeparatorsForPlatform(cJXString((mDataDirectory + path.substr(token)).c_str()), adjusted);
    return adjusted.ToChar();
}

void cCueIniFile::ApplyPlayerClasses()
{
    cIHBSndMgr* sounds = JX::SM();
    if (!sounds)
        return;
    cJXString value;
    if (cJXIniFile::ReadEntry(cJXString("Config"), cJXString("DefaultSndDataSourcePlayer2DClassId"), value))
        sounds->SetDefaultSndDataSourcePlayer2DClassId(IniNumber(value.ToChar()));
    if (cJXIniFile::ReadEntry(cJXString("Config"), cJXString("DefaultSndDataSourcePlayer3DClassId"), value))
        sounds->SetDefaultSndDataSourcePlayer3DClassId(IniNumber(value.ToChar()));
}

void cCueIniFile::ApplyExtensions()
{
    cIHBSndSys* sounds = JX::SS();
    if (!sounds)
        return;
    for (const auto& [number, value] : ReadNumbered("SndFileDefaultDataSourceClassIds"))
    {
        // The line number only sets the order; the value is a class ID and an extension, as in
        // "12,abc".
        const auto [classID, extension] = IniSplitAt(value, ',');
        sounds->SetExtensionDefaultDataSourceClassId(cJXString(extension.c_str()), IniNumber(classID));
    }
}

// The value holds a class ID, a section name and a path, parted by semicolons. The keys of that
// section number the folder segments this package replaces; their values are ignored.
void cCueIniFile::ApplyPackedSegment(uint32 segmentID, const std::string& value)
{
    const auto [classID, rest] = IniSplitAt(value, ';');
    const auto [section, pathField] = IniSplitAt(rest, ';');
    const cJXString path(ExpandedPath(IniTrimmed(pathField)).c_str());
    // Leaving before any number is marked keeps the folder segments in use when the package file
    // is absent.
    if (!cJXFile::FileExists(path))
        return;
    cJXAutoRefCount<cIHBDBSegmentPackedFile> packed =
        CreateByClass<cIHBDBSegmentPackedFile>(IniNumber(classID), cIHBDBSegmentPackedFile::kIID);
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!packed || !packed->QueryInterface(cIHBPersistDBSegment::kIID, segment.AsPPVoidParam()) || !segment)
        return;
    segment->Init(segmentID, &path, false);
    segment->Open(true, false);
    if (cICueMan* engine = JX::HM())
        engine->AddDBSegment(segmentID, segment);
    if (cJXAutoRefCount<cIHBPersistResourceManager> manager = IniResourceManager())
        manager->RegisterDBSegmentFront(*segment);
    tLines listed;
    cJXIniFile::EnumEntries(cJXString(section.c_str()), &CollectIniLine, &listed);
    for (const auto& [key, unused] : listed)
        mSkippedSegments.insert(IniNumber(key));
}

// First pass: creates the segment and hands it to the cue manager, where the two later passes find
// it by number. The path in the value waits for OpenFolderSegment.
void cCueIniFile::InitFolderSegment(uint32 segmentID, const std::string& value)
{
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder =
        CreateByClass<cIHBPersistDBSegmentDirectoryFiles>(IniNumber(IniSplitAt(value, ';').first),
                                                          cIHBPersistDBSegmentDirectoryFiles::kIID);
    if (!folder)
        return;
    folder->SetAllowedIDPositions(true, true);
    folder->SetAllowTextAsKey(mbAllowTextAsKey);
    if (cICueMan* engine = JX::HM())
        engine->AddDBSegment(segmentID, folder->AsIDBSegment());
}

// Second pass: "5:abc,6:de" ties type 5 to "abc" and type 6 to "de", and puts both types in the
// group with the segment's number. A piece without a colon is passed over.
void cCueIniFile::AddFolderExtensions(uint32 segmentID, const std::string& value)
{
    cICueMan* engine = JX::HM();
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder;
    if (!engine ||
        !engine->FindDBSegment(segmentID, cIHBPersistDBSegmentDirectoryFiles::kIID, folder.AsPPVoidParam()) ||
        !folder)
        return;
    std::string rest = value;
    while (!rest.empty())
    {
        auto [piece, after] = IniSplitAt(rest, ',');
        const auto [type, extension] = IniSplitAt(piece, ':');
        if (piece.find(':') != std::string::npos)
        {
            folder->AddExtensionAssociation(IniNumber(type), cJXString(extension.c_str()));
            engine->AddTypeToGroupAssociation(IniNumber(type), segmentID);
        }
        rest = std::move(after);
    }
}

// Last pass: gives the segment its path and registers it with the resource manager only if Init
// succeeds. Folder segments are registered at the back, packed ones at the front.
void cCueIniFile::OpenFolderSegment(uint32 segmentID, const std::string& value)
{
    const cJXString path(ExpandedPath(IniTrimmed(IniSplitAt(value, ';').second)).c_str());
    cICueMan* engine = JX::HM();
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!engine || !engine->FindDBSegment(segmentID, cIHBPersistDBSegment::kIID, segment.AsPPVoidParam()) ||
        !segment || !segment->Init(segmentID, &path, true))
        return;
    if (cJXAutoRefCount<cIHBPersistResourceManager> manager = IniResourceManager())
        manager->RegisterDBSegmentBack(*segment);
}

// Runs three separate passes so that the extension associations are in place before any folder
// segment is given its path.
bool cCueIniFile::InitDBSegments()
{
    cJXString allow;
    // Only the exact text "true" turns this on; "True" or a missing key gives false. It is read
    // first because InitFolderSegment passes it to each folder.
    mbAllowTextAsKey = cJXIniFile::ReadEntry(cJXString("Config"), cJXString("AllowTextAsKey"), allow) &&
                       std::strcmp(allow.ToChar(), "true") == 0;
    const NumberedLines folders = ReadNumbered("DBSegments");
    for (const auto& [segmentID, value] : folders)
        if (!mSkippedSegments.contains(segmentID))
            InitFolderSegment(segmentID, value);
    for (const auto& [segmentID, value] : ReadNumbered("DBSegmentDirectoryFiles"))
        if (!mSkippedSegments.contains(segmentID))
            AddFolderExtensions(segmentID, value);
    for (const auto& [segmentID, value] : folders)
        if (!mSkippedSegments.contains(segmentID))
            OpenFolderSegment(segmentID, value);
    return true;
}

// The data directory is put in front of every value here, so the values are relative paths without
// the token.
void cCueIniFile::ApplyTrackDataBlocks()
{
    cICueMan* engine = JX::HM();
    if (!engine)
        return;
    for (const auto& [number, value] : ReadNumbered("TrackDataBlocks"))
    {
        cJXString path;
        VQMAdjustPathSeparatorsForPlatform(cJXString((mDataDirectory + value).c_str()), path);
        engine->LoadCueFile(path);
    }
}

// The key is a type and the value its groups: key 3 with "1,2" associates type 3 with group 1,
// then with group 2.
void cCueIniFile::ApplyTypeGroups()
{
    cICueMan* engine = JX::HM();
    if (!engine)
        return;
    for (const auto& [type, value] : ReadNumbered("CueManTypeGroups"))
    {
        std::string rest = value;
        while (!rest.empty())
        {
            auto [group, after] = IniSplitAt(rest, ',');
            engine->AddTypeToGroupAssociation(type, IniNumber(group));
            rest = std::move(after);
        }
    }
}

// A line's key is a section name, its value a class ID and a creator key. The first loop registers
// creators; the second fetches them back by creator key and feeds them the definitions in their
// sections.
void cCueIniFile::ApplyDataSourceCreators()
{
    cIHBSndMgr* sounds = JX::SM();
    tLines lines;
    cJXIniFile::EnumEntries(cJXString("SndDataSourceCreators"), &CollectIniLine, &lines);
    for (const auto& [section, value] : lines)
    {
        const auto [classID, key] = IniSplitAt(value, ',');
        if (cJXAutoRefCount<cIHBSndDataSourceCreator> creator =
                CreateByClass<cIHBSndDataSourceCreator>(IniNumber(classID), cIHBSndDataSourceCreator::kIID);
            creator && sounds)
            sounds->RegisterSndDataSourceCreator(creator, IniNumber(key));
        // Noted even when no creator was made; the second loop passes over keys for which the
        // manager has none.
        SndDataSourceCreatorSectionName()[IniNumber(key)] = section;
    }
    // The map is static, so this also walks names left by configurations applied earlier in the
    // process.
    for (const auto& [key, section] : SndDataSourceCreatorSectionName())
    {
        cJXAutoRefCount<cIHBSndDataSourceCreator> creator;
        if (!sounds ||
            !sounds->GetSndDataSourceCreator(key, cIHBSndDataSourceCreator::kIID, creator.AsPPVoidParam()) ||
            !creator)
            continue;
        tLines definitions;
        cJXIniFile::EnumEntries(cJXString(section.c_str()), &CollectIniLine, &definitions);
        for (const auto& [id, text] : definitions)
        {
            cJXString definition(text.c_str());
            creator->AddSndDataSourceDef(IniNumber(id), definition);
        }
    }
}

// The key is the creator's class ID, so a class listed twice is created once, from the later line.
// Only the value's text before the first comma is used.
void cCueIniFile::ApplySoundCreators()
{
    cIHBSndMgr* sounds = JX::SM();
    for (const auto& [classID, value] : ReadNumbered("SndCreators"))
    {
        const std::string section = IniSplitAt(value, ',').first;
        cJXAutoRefCount<cIHBSoundCreator> creator =
            CreateByClass<cIHBSoundCreator>(classID, cIHBSoundCreator::kIID);
        if (!creator)
            continue;
        if (sounds)
            sounds->RegisterSndCreator(creator);
        cJXAutoRefCount<cIHBSoundCreatorSoundDefRegistrar> registrar;
        // Definitions are optional: a creator without a section name or without the registrar
        // interface stays registered and simply gets none.
        if (section.empty() ||
            !creator->QueryInterface(cIHBSoundCreatorSoundDefRegistrar::kIID, registrar.AsPPVoidParam()) ||
            !registrar)
            continue;
        tLines definitions;
        cJXIniFile::EnumEntries(cJXString(section.c_str()), &CollectIniLine, &definitions);
        for (const auto& [key, text] : definitions)
            registrar->RegisterSoundDef(IniNumber(key), cJXString(text.c_str()), 0, nullptr);
    }
}

// The key is the resource type and the value the factory's class ID, the reverse of the call's
// argument order.
void cCueIniFile::ApplyResourceFactories()
{
    cJXAutoRefCount<cIHBPersistResourceManager> manager = IniResourceManager();
    if (!manager)
        return;
    tLines lines;
    cJXIniFile::EnumEntries(cJXString("ResourceFactories"), &CollectIniLine, &lines);
    for (const auto& [type, classID] : lines)
        manager->RegisterObjectFactory(IniNumber(classID), IniNumber(type), nullptr);
}

// Returns true even if steps were skipped, so the result does not tell whether everything was
// applied.
bool cCueIniFile::EnumDefaultEntries()
{
    ApplyPlayerClasses();
    ApplyExtensions();
    for (const auto& [segmentID, value] : ReadNumbered("PackedDbSegments"))
        ApplyPackedSegment(segmentID, value);
    InitDBSegments();
    ApplyTrackDataBlocks();
    ApplyTypeGroups();
    ApplyDataSourceCreators();
    ApplySoundCreators();
    ApplyResourceFactories();
    return true;
}

cIHBUnknown* CueIniFileCreate()
{
    return static_cast<cICueIniFile*>(new cCueIniFile);
}
