#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMDisasterManagerToxic.h"
#include "VQMDisasters/cVQMDisasterManager.h"

#include <vector>

class cIHBCommandParameterSet;
class cVQMDisasterInstanceToxic;
class cVQMToxicOccupant;

// The toxic spill's manager: spills come from the disaster menu and from
// the "ToxicSpill" command, and go to its one instance, made when none
// runs.
class cVQMDisasterManagerToxic : public cVQMDisasterManager, public cIVQMDisasterManagerToxic
{
public:
    static constexpr uint32 kClassID = 0xEBFB0402;
    static constexpr uint32 kCommandSpill = 0x0BFB41BA;
    static constexpr const char* kCommandName = "ToxicSpill";
    // What a spill from the disaster menu puts on its cell.
    static constexpr int32 kStartAmount = 120;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    uint32 GetID() override { return kDisasterID; }
    bool AttemptDisasterStart() override;
    // Spills kStartAmount on the cell; false, as the spill starts no
    // disaster of its own.
    bool AttemptDisasterStart(int32 x, int32 z) override;
    uint32 GetToxicCountInCellRect(VQMRect<int32>& cells) override;
    uint32 GetToxicCount() override;

    // Spills on the cell through the running instance, made when none runs;
    // a cell outside the city is refused before any disaster begins.
    bool SpillToxicWaste(int32 x, int32 z, int32 amount);
    // The running instance, with a reference; one is made when none runs.
    cJXAutoRefCount<cVQMDisasterInstanceToxic> GetInstance();
    // The cell and the amount of a "ToxicSpill x z amount" command; false
    // when one of them is missing.
    static bool ReadSpillCommand(cIHBCommandParameterSet* parameters, int32& x, int32& z, int32& amount);

protected:
    ~cVQMDisasterManagerToxic() override = default;
    bool OnStandardMessage(cIHBMessage2Standard* message) override;

private:
    // The listed instance, with a reference, or none.
    cJXAutoRefCount<cVQMDisasterInstanceToxic> FirstInstance();
    void Subscribe(bool subscribe);
    // Spills saved with the city are read without their cells: each is put
    // back on the cell its filing reaches.
    void AdoptLoadedSpills();
    struct tLoadedSpill
    {
        cJXAutoRefCount<cVQMToxicOccupant> mpSpill;
        int32 mX = 0;
        int32 mZ = 0;
    };
    static std::vector<tLoadedSpill> LoadedSpills();
    static void PlaceLoadedSpill(const tLoadedSpill& loaded);
};
