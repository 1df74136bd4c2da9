/*
 * Joins the sound manager interface to the system service base, so that a test can offer it
 * wherever a manager service is looked up. Identity and lifetime come from cJXSystemService, while
 * the manager operations are stubs that ignore their arguments.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Sound/cIHBSndMgr.h"

// A sound manager service that does nothing: every operation answers
// false, zero or null. Tests derive from it and override what they watch.
class cNeutralSndMgr : public cIHBSndMgr, public cJXSystemService
{
public:
    // Takes the real manager's service ID, under which code asking for the sound manager will
    // look.
    cNeutralSndMgr() : cJXSystemService(cIHBSndMgr::kServiceID, 0) {}

    // Handles only the manager's own interface here and leaves the others to the service base.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBSndMgr::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBSndMgr*>(this);
        // The caller receives a counted reference and must release it.
        AddRef();
        return true;
    }
    // Both bases have reference counting, so these two overrides send calls made through either
    // one to the service's single count.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    // Here and in the other lookups, out is not written, so a caller must go by the false result.
    bool GetResource(const cHBPersistResourceKey&, uint32, void**) override { return false; }
    void SetSystemSndVol(int) override {}
    int GetSystemSndVol() override { return 0; }
    uint32 SystemSndID(int) override { return 0; }
    void SetSystemSndID(int, uint32) override {}
    bool SetDefaultSndDataSourcePlayer2DClassId(uint32) override { return false; }
    // The class ID argument keeps the value the caller gave it.
    bool GetDefaultSndDataSourcePlayer2DClassId(uint32&) override { return false; }
    bool SetDefaultSndDataSourcePlayer3DClassId(uint32) override { return false; }
    bool GetDefaultSndDataSourcePlayer3DClassId(uint32&) override { return false; }
    // Nothing is stored, so a test that registers a sound and expects to find it again must
    // override both sides.
    bool RegisterSnd(cIHBSnd*, uint32) override { return false; }
    bool UnregisterSnd(cIHBSnd*) override { return false; }
    bool UnregisterSnd(uint32) override { return false; }
    bool RegisterSndCreator(cIHBSoundCreator*) override { return false; }
    bool RemoveSndCreator(cIHBSoundCreator*) override { return false; }
    bool GetSound(uint32, uint32, cIHBVariant*, uint32, void**) override { return false; }
    bool GetSound(cIHBString&, uint32, cIHBVariant*, uint32, void**) override { return false; }
    // Overriding one overload in a derived class hides the others of that name from calls through
    // that class, unless a using declaration brings them back.
    bool SndAutoPlay(uint32, int32) override { return false; }
    bool SndAutoPlay(uint32) override { return false; }
    bool SystemSndAutoPlay(uint32, int32) override { return false; }
    bool SystemSndAutoPlay(uint32) override { return false; }
    bool AddSndToAutoPlayList(cIHBSnd*) override { return false; }
    bool GetSndDataSource(uint32, uint32, cIHBVariant*, uint32, void**) override { return false; }
    bool RegisterSndDataSourceCreator(cIHBSndDataSourceCreator*, uint32) override { return false; }
    bool RemoveSndDataSourceCreator(cIHBSndDataSourceCreator*) override { return false; }
    bool RemoveSndDataSourceCreator(uint32) override { return false; }
    bool GetSndDataSourceCreator(uint32, uint32, void**) override { return false; }
    bool RegisterSndDataSource(cIHBSndDataSource*, uint32) override { return false; }
    bool UnregisterSndDataSource(cIHBSndDataSource*) override { return false; }
    bool UnregisterSndDataSource(uint32) override { return false; }
};
