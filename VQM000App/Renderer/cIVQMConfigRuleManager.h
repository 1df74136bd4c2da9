#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMRenderProperties;

// Numbers an option group of the video settings and one of its settings.
using tVQMVideoOptionGroup = uint32;
using tVQMVideoSetting = uint32;

// The graphics rules: they judge the machine, recommend a setting for each
// video option group and put a chosen setting's values into the render
// properties.
class cIVQMConfigRuleManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0A1D8284;
    static constexpr uint32 kClassID = 0x0A1D8285;

    virtual void Init(cIVQMRenderProperties* properties) = 0;
    virtual void SetOptionsFromConfiguration() = 0;
    // Writes the machine's facts, gathered anew, into the file at path,
    // created or emptied; false when it cannot be opened.
    virtual bool LogConfigurationToFile(const char* path) = 0;
    // Unknown groups and settings change nothing.
    virtual void ApplyOptionGroupSetting(tVQMVideoOptionGroup group, tVQMVideoSetting setting) = 0;
    // 0 for a group that does not exist.
    virtual int GetOptionGroupAutoSetting(tVQMVideoOptionGroup group) const = 0;
};
