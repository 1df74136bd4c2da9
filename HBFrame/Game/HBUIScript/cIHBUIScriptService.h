#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBScriptTerp;
class cIHBUIScriptServiceResourceFactory;
class cIHBWin;
struct cHBPersistResourceKey;

// The service that builds window trees from layout resources (type 0,
// group 0x96A006B0, one instance per layout).
class cIHBUIScriptService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFA3562FA;
    static constexpr uint32 kServiceID = 0x5A356E15;

    // The layout's window tree under the parent; the window with the ID,
    // with one reference, or null when the layout is missing.
    virtual cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id) = 0;
    // The same, answering the window's interface through out; false when the
    // window was not built or lacks the interface.
    virtual bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id,
                                        uint32 iid, void** out) = 0;
    // The layout interpreter, made on first need; no reference added, null
    // when it could not be made. Vocabularies pushed onto it serve every
    // later layout.
    virtual cIHBScriptTerp* GetScriptInterpreter() = 0;
    // Holds a reference to the factory that layouts load their images and
    // texts through.
    virtual void SetResourceFactory(cIHBUIScriptServiceResourceFactory* factory) = 0;

protected:
    ~cIHBUIScriptService() override = default;
};
