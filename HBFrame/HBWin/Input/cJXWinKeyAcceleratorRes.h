#pragma once
#include "HBFrame/HBWin/Input/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Persist/cHBPersistResource.h"

#include <map>
#include <string_view>

class cIHBPersistDBSerialRecord;

// A key accelerator resource: plain text, one binding a line. It can be read
// but not saved.
class cJXWinKeyAcceleratorRes
    : public cJXAddedFaces<cJXWinKeyAcceleratorRes, cHBPersistResource, cIHBWinKeyAcceleratorRes>
{
public:
    static constexpr uint32 kType = 0xA2E3D533;
    // The group of the game's own key accelerator resources.
    static constexpr uint32 kGameGroup = 0x6A231EAA;
    // Where lines that cannot be bound safely are reported.
    static constexpr const char* kLogGroup = "KeyAccelerator";

    bool RegisterResources(cIHBWinKeyAccelerator* table) override;

    ~cJXWinKeyAcceleratorRes() override = default;

    // Adds the bindings of the whole record; the first line for a key wins,
    // also over bindings read before. Never fails.
    virtual bool SerialRead(cIHBPersistDBSerialRecord& record);
    virtual bool SerialWrite(cIHBPersistDBSerialRecord& record);
    virtual bool DebugClassTag(cIHBString& tag);

private:
    void ReadLine(std::string_view line);
    void LogKeyOutOfRange(std::string_view line);

    std::map<uint32, cHBMessage> mBindings;
};
