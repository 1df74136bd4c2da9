/*
 * Declares the service that turns sound IDs into objects. Sounds and data sources follow the same
 * pattern: a finished object can be registered under an ID, or a creator can be registered that
 * builds one on request. The Get calls hand the result back through an untyped pointer, and the
 * auto-play calls need only an ID or a slot, so their caller holds no sound.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cHBPersistResourceKey;
class cIHBSnd;
class cIHBSndDataSource;
class cIHBSndDataSourceCreator;
class cIHBSoundCreator;
class cIHBString;
class cIHBVariant;

// The sound manager service: playable sounds and data sources by ID, the
// system sounds the controls play, and fire-and-forget play.
class cIHBSndMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AF85BB7;
    static constexpr uint32 kServiceID = 0x1AF85BFB;

    // The pointer behind out must be of the interface that iid names, since void** lets the
    // compiler check nothing. The same holds for the other calls that take an iid.
    virtual bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out) = 0;
    virtual void SetSystemSndVol(int volume) = 0;
    virtual int GetSystemSndVol() = 0;
    // The sound stored for a system-sound index; 0 when none.
    virtual uint32 SystemSndID(int index) = 0;
    virtual void SetSystemSndID(int index, uint32 soundID) = 0;
    virtual bool SetDefaultSndDataSourcePlayer2DClassId(uint32 classId) = 0;
    virtual bool GetDefaultSndDataSourcePlayer2DClassId(uint32& classId) = 0;
    virtual bool SetDefaultSndDataSourcePlayer3DClassId(uint32 classId) = 0;
    virtual bool GetDefaultSndDataSourcePlayer3DClassId(uint32& classId) = 0;
    virtual bool RegisterSnd(cIHBSnd* sound, uint32 soundId) = 0;
    virtual bool UnregisterSnd(cIHBSnd* sound) = 0;
    // A literal 0 fits this overload and the pointer one equally well and does not compile; cast
    // it to the type that is meant.
    virtual bool UnregisterSnd(uint32 soundId) = 0;
    virtual bool RegisterSndCreator(cIHBSoundCreator* creator) = 0;
    virtual bool RemoveSndCreator(cIHBSoundCreator* creator) = 0;
    // A registered sound, or one a creator builds; none without a renderer.
    virtual bool GetSound(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out) = 0;
    // The name is a non-const reference, so a temporary string cannot be passed.
    virtual bool GetSound(cIHBString& name, uint32 reserved, cIHBVariant* params, uint32 iid, void** out) = 0;
    virtual bool SndAutoPlay(uint32 soundId, int32 volume) = 0;
    virtual bool SndAutoPlay(uint32 soundId) = 0;
    virtual bool SystemSndAutoPlay(uint32 slot, int32 volume) = 0;
    virtual bool SystemSndAutoPlay(uint32 slot) = 0;
    virtual bool AddSndToAutoPlayList(cIHBSnd* sound) = 0;
    virtual bool GetSndDataSource(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid,
                                  void** out) = 0;
    virtual bool RegisterSndDataSourceCreator(cIHBSndDataSourceCreator* creator, uint32 key) = 0;
    virtual bool RemoveSndDataSourceCreator(cIHBSndDataSourceCreator* creator) = 0;
    // Removes by the key given at registration, for a caller that no longer has the creator's
    // pointer.
    virtual bool RemoveSndDataSourceCreator(uint32 key) = 0;
    virtual bool GetSndDataSourceCreator(uint32 key, uint32 iid, void** out) = 0;
    virtual bool RegisterSndDataSource(cIHBSndDataSource* source, uint32 id) = 0;
    virtual bool UnregisterSndDataSource(cIHBSndDataSource* source) = 0;
    virtual bool UnregisterSndDataSource(uint32 id) = 0;
};
