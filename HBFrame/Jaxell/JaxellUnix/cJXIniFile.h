#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>
#include <string>

class cIHBFile;

// A settings file of "[section]" header lines and "key = value" lines, read
// straight from the file and rewritten when an entry changes. Section names
// and keys are compared without regard to case. An index from section names
// to the offsets of their header lines lets a lookup seek to its section.
class cJXIniFile
{
public:
    using EnumCallback = void (*)(const cJXString& key, const cJXString& value, void* context);

    cJXIniFile();
    explicit cJXIniFile(const cJXString& path);
    // A null file is replaced by a file object of the ini file's own.
    explicit cJXIniFile(cIHBFile* file);
    cJXIniFile(const cJXIniFile&) = delete;
    cJXIniFile& operator=(const cJXIniFile&) = delete;
    virtual ~cJXIniFile();

    virtual const cJXString& GetPath() const { return mPath; }
    virtual void SetPath(const cJXString& path);
    virtual cIHBFile* GetFile() const { return mpFile; }
    virtual bool SetFile(cIHBFile* file);
    virtual bool Close();

    virtual bool ReadEntry(const cJXString& section, const cJXString& key, cJXString& value);
    // The leading decimal digits of the value, with an optional sign.
    virtual bool ReadNumber(const cJXString& section, const cJXString& key, int32& out);
    // Allocates the decoded bytes into *out for the caller to delete[]; null
    // and 0 for a missing, empty or malformed value.
    virtual uint32 ReadBinaryEntry(const cJXString& section, const cJXString& key, uint8** out);
    // Decodes at most size bytes; 0 for a missing or malformed value.
    virtual uint32 ReadBinaryEntry(const cJXString& section, const cJXString& key, uint8* buffer,
                                   uint32 size);
    // False when the text cannot be stored as it stands (empty section or
    // key, a line break anywhere, ']' in the section, '=' in the key, a key
    // that would read back as a header or comment) or when the file could not
    // be rewritten; the file is then left as it was.
    virtual bool WriteEntry(const cJXString& section, const cJXString& key, const cJXString& value);
    virtual bool WriteNumber(const cJXString& section, const cJXString& key, int32 n);
    virtual bool WriteBinaryEntry(const cJXString& section, const cJXString& key, const uint8* data,
                                  uint32 size);
    // Entries with an empty key or value are skipped; keys as written.
    virtual bool EnumEntries(const cJXString& section, EnumCallback callback, void* context);
    // The same, but an entry with a key and an empty value ("key =") is reported too.
    bool EnumEntriesWithEmptyValues(const cJXString& section, EnumCallback callback, void* context);
    // Sections in byte-wise order of their lower-cased names, each spelled as
    // first met; the value is empty.
    virtual bool EnumSections(EnumCallback callback, void* context);
    virtual bool SectionExists(const cIHBString& name);
    virtual void SetLeaveFileOpenBetweenOperations(bool leave);
    virtual bool LoadSectionNames(bool forWrite);
    // The next line from the file's position, without its line end; a run of
    // line ends is one, so blank lines never come back.
    virtual bool GetFileLine(cJXString& line);
    virtual bool Open(bool forWrite);

private:
    enum class eLine
    {
        kEntry,
        kSectionEnd,
        kFileEnd,
    };
    // A replacement of the file's bytes [start, end) by text.
    struct Edit
    {
        uint32 start = 0;
        uint32 end = 0;
        cJXString text;
        // Offsets before start are unchanged, so the index stays valid.
        bool keepsIndex = false;
        // The new section's lower-cased name, indexed once the edit is done.
        std::string newSection;
        uint32 newSectionOffset = 0;
    };

    static std::string Lowered(const cIHBString& text);
    static bool IsStorable(const cJXString& section, const cJXString& key, const cJXString& value);
    static bool IsSectionHeader(const cJXString& line, cJXString& name);
    static void SplitEntry(const cJXString& line, cJXString& key, cJXString& value);

    void GivePathToFile();
    bool OpenWithRetry(int access, int creation);
    bool EnsureIndex();
    bool EnumSectionEntries(const cJXString& section, EnumCallback callback, void* context,
                            bool withEmptyValues);
    // Leaves the file just past the header of the section; false when the
    // section is not indexed or its header cannot be read.
    bool SeekToSection(const std::string& loweredName);
    eLine ReadSectionLine(cJXString& key, cJXString& value, uint32& lineStart);
    bool FileEndsWithLineEnd();
    bool PlanEdit(const cJXString& section, const cJXString& key, const cJXString& value, Edit& edit);
    bool PlanNewSection(const std::string& loweredSection, const cJXString& lines, Edit& edit);
    bool PlanSectionEdit(const std::string& loweredSection, const cJXString& key, const cJXString& entryLine,
                         Edit& edit);
    bool ApplyEdit(const Edit& edit);
    void IndexSection(const std::string& loweredName, const cJXString& name, uint32 offset);
    // Ends a public operation: the file closes unless it is to stay open.
    bool Finish(bool result);

    cJXString mPath;
    bool mLeaveOpen = true;
    bool mIndexLoaded = false;
    std::map<std::string, uint32> mSectionOffsets;
    std::map<std::string, cJXString> mSectionSpellings;
    cIHBFile* mpFile = nullptr;
};
