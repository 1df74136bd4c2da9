#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;
struct cHBPersistResourceKey;

// Loads the images and texts that window layouts name by resource key; the
// application installs its own with the UI script service.
class cIHBUIScriptServiceResourceFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8AA22237;

    // The image with one reference, or null.
    virtual cIHBBuffer* HBUIScriptLoadBuffer(const cHBPersistResourceKey& key) = 0;
    // A new string with one reference, or null when there is no such text.
    virtual cIHBString* HBUIScriptLoadString(const cHBPersistResourceKey& key) = 0;
    virtual bool HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out) = 0;

protected:
    ~cIHBUIScriptServiceResourceFactory() override = default;
};
