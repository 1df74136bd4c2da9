#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The sequencing engine's configuration: applied once at start-up, it
// names the player classes, segments, cue files, type groups, creators and
// factories the engine's data needs.
class cICueIniFile : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDD802D53;

    virtual bool EnumDefaultEntries() = 0;
    virtual bool InitDBSegments() = 0;
    virtual bool EnumEntries(const cJXString& section, cJXIniFile::EnumCallback callback, void* context) = 0;
    virtual void SetFilename(const cJXString& name) = 0;
    virtual bool ReadEntry(const cJXString& section, const cJXString& key, cJXString& value) = 0;
};
