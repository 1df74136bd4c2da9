#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Tools/HBTools/cIHBRealtimeDebugDisplay.h"

#include <vector>

class cHBRTDEntry;
class cIHBMessageServer;

// The real-time debug display service: keeps the entries in the order they
// were added and announces every change on message server 1. It owns no
// window; the debug text display draws the entries. Main thread only.
class cHBRealtimeDebugDisplay : public cJXSystemService, public cIHBRealtimeDebugDisplay
{
public:
    static constexpr uint32 kCLSID = 0x0414A2B1;
    static constexpr int32 kPriority = 4000000;

    cHBRealtimeDebugDisplay();
    cHBRealtimeDebugDisplay(const cHBRealtimeDebugDisplay&) = delete;
    cHBRealtimeDebugDisplay& operator=(const cHBRealtimeDebugDisplay&) = delete;

    // Also answers its class ID with itself, for the window that draws it.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Init() override;
    bool Shutdown() override;

    bool Show() override;
    bool Hide() override;
    bool IsVisible() override { return mbVisible; }
    bool AddLine(cIHBString* line) override;
    bool RemoveLine(cIHBString* line) override;
    bool AddBarGraph(float* values, uint32 count) override;
    bool AddBarGraph(float* values, uint32 count, cIHBString** labels, uint32 labelCount) override;
    bool RemoveBarGraph(float* values) override;
    bool AddStripMeter(float* values, uint32 count) override;
    bool AddStripMeter(float* values, uint32 count, cIHBString** labels, uint32 labelCount) override;
    bool RemoveStripMeter(float* values) override;

    // The entries in display order, lent.
    const std::vector<cHBRTDEntry*>& GetEntries() const { return mEntries; }

protected:
    ~cHBRealtimeDebugDisplay() override;

private:
    bool Append(cHBRTDEntry* entry);
    // Removes every place of the first entry the test accepts.
    template <class tMatch> bool RemoveFirst(tMatch matches);
    void ReleaseEntries();
    cIHBMessageServer* MessageServer();
    void Post(uint32 type);
    void Send(uint32 type);

    bool mbVisible = false;
    cJXAutoRefCount<cIHBMessageServer> mpMessageServer;
    std::vector<cHBRTDEntry*> mEntries;
};

cIHBUnknown* ZADID_CreatecHBRealtimeDebugDisplay();
uint32 ZADID_cHBRealtimeDebugDisplayCLSID();
