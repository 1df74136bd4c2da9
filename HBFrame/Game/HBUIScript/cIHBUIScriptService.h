#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptTerp;
class cIHBScriptableControlSet;
class cIHBString;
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
    // Each runs a layout and hands over the set of controls it made (their
    // windows still owned by them), or null when the run failed.
    virtual cIHBScriptableControlSet* ExecuteScriptString(const cIHBString& text) = 0;
    virtual cIHBScriptableControlSet* ExecuteScriptFile(const cIHBString& path) = 0;
    virtual cIHBScriptableControlSet* ExecuteScriptResource(const cHBPersistResourceKey& key) = 0;
    // The service's interpreter, without an added reference; null when it
    // cannot be made.
    virtual cIHBScriptTerp* GetScriptInterpreter() = 0;
    // Without an added reference.
    virtual cIHBUIScriptServiceResourceFactory* GetResourceFactory() = 0;
    // Holds a reference to the factory that layouts load their images and
    // texts through.
    virtual void SetResourceFactory(cIHBUIScriptServiceResourceFactory* factory) = 0;

protected:
    ~cIHBUIScriptService() override = default;
};
