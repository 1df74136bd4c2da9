#pragma once
#include "HBFrame/HBWin/Input/cHBIMECandidateListData.h"
#include "HBFrame/HBWin/Input/cHBIMECompositionStringData.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEServer.h"
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <string>
#include <vector>

class cIHBMessageServer;
class cIHBMessageServer2;

// Holds the input method's state. There is no input-method back end on this
// platform, so nothing is available; a back end drives the state through the
// announcements on message server 1, whose records the server copies into
// storage of its own, so the records it lends stay valid between them.
class cHBWinIMEServer : public cIHBWinIMEServer, public cIHBMessageTarget, public cJXSystemService
{
public:
    static constexpr int32 kPriority = -999999;
    using tUTF16 = std::basic_string<uint16>;

    // The composition record together with the storage it points into.
    struct cHBIMECompositionStringDataEx : cHBIMECompositionStringData
    {
        cHBIMECompositionStringDataEx();
        // Points the record at the storage. The caret is kept within the
        // text and the attributes at one per unit (missing ones are 0), so
        // a reader never walks past either.
        void Set();
        // Copies a back end's record; the caret and attributes are checked
        // against its length.
        void Adopt(const cHBIMECompositionStringData& record);
        void Clear();

        tUTF16 mText;
        std::vector<uint8> mAttributes;
        bool mbActive = false;
    };

    // The candidate record together with the storage it points into.
    struct cHBIMECandidateListDataEx : cHBIMECandidateListData
    {
        cHBIMECandidateListDataEx();
        // Points the record at the storage, every candidate ending in a NUL
        // unit; a selection that names no candidate becomes 0.
        void Set();
        // Copies a back end's record; a null candidate counts as empty.
        void Adopt(const cHBIMECandidateListData& record);
        void Clear();

        std::vector<tUTF16> mCandidates;
        std::vector<const uint16*> mPointers;
        bool mbActive = false;
    };

    cHBWinIMEServer();
    ~cHBWinIMEServer() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last release shuts the server down first.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool IsIMEAvailable() override;
    bool GetEnabled() override;
    bool SetEnabled(bool enabled) override;
    bool GetCompositionEnabled() override;
    bool SetCompositionEnabled(bool enabled) override;
    bool GetCompositionActive() override;
    bool SetCompositionActive(bool active) override;
    const cHBIMECompositionStringData* GetCompositionStringData() override;
    bool SetCompositionString(const uint16* text, uint32 length) override;
    bool GetCandidateListActive() override;
    bool SetCandidateListActive(bool active) override;
    const cHBIMECandidateListData* GetCandidateListData() override;
    bool SetCandidateListSelection(uint32 index) override;

    // A back end's announcement; every one answers true.
    bool DoMessage(cHBMessage& message) override;

private:
    bool Subscribe(bool on);
    void TakeComposition(uint64 record);
    void TakeCaret(uint64 record);
    void TakeCandidates(uint64 record);
    void TakeSelection(uint64 record);

    bool mbInitialized = false;
    bool mbEnabled = true;
    cJXAutoRefCount<cIHBMessageServer> mpMessageServer;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer2;
    cHBIMECompositionStringDataEx mComposition;
    cHBIMECandidateListDataEx mCandidates;
};
