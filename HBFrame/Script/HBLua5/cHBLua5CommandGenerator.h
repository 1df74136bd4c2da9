#pragma once
#include "HBFrame/Halberd/cIHBCommandGenerator.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"
#include "HBFrame/Script/HBLua5/cHBLua5CallSets.h"
#include "HBFrame/Script/HBLua5/cIHBLua5CommandGenerator.h"

#include <list>
#include <unordered_map>
#include <vector>

class cIHBLua5Thread;

// Turns the commands of the command server into functions of a Lua table
// ("vqmapp" for the script server). A function converts its arguments into
// the command's input parameters (booleans, numbers, strings; anything else
// 0.0), runs the command and returns its result code followed by its output
// parameters. Each function knows its command by a slot of the command
// table and the command's ID; it answers 2 when the slot holds another
// command by now, or when the generator has been shut down or destroyed.
class cHBLua5CommandGenerator : public cJXUnknown,
                                public cIHBCommandGenerator,
                                public cIHBLua5CommandGenerator
{
public:
    static constexpr uint32 kCLSID = 0x2BD13FB4;
    // The command table grows by this many slots when it is full.
    static constexpr uint32 kTableGrowth = 20;

    struct cCommandInfo
    {
        uint32 mCommandID = 0;
        cJXString mName;
        cJXString mDescription;
    };

    cHBLua5CommandGenerator();
    cHBLua5CommandGenerator(const cHBLua5CommandGenerator&) = delete;
    cHBLua5CommandGenerator& operator=(const cHBLua5CommandGenerator&) = delete;
    ~cHBLua5CommandGenerator() override;

    // Counts by hand: the count is cJXUnknown's, which also offers RemoveRef and RefCount.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBCommandGenerator* AsIHBCommandGenerator() override;
    bool Init(cIHBCommandServer* server, cIHBLua5* lua, const cIHBString& tableName) override;
    // Does nothing: the generator needs its server, interpreter and table.
    bool Init() override;
    // Leaves the Lua table and its functions in place; they answer 2.
    bool Shutdown() override;
    // Known with the same name: true; with another name: false, the first kept.
    bool CommandRegistered(uint32 id, const cIHBString& name, const cIHBString& description) override;
    bool CommandUnregistered(uint32 id, const cIHBString& name, const cIHBString& description) override;

    // The number of slots of the command table, used or free.
    uint32 GetCommandTableSize() const { return uint32(mCommands.size()); }

    static int command_lua_extension(lua_State* L);

private:
    // What the functions hold to find their generator: a block that the Lua
    // collector owns and the generator clears when it goes, so that no
    // function reaches a generator that is gone.
    struct cGeneratorCell
    {
        cHBLua5CommandGenerator* mpGenerator;
    };

    void Clear();
    void GrowTable();
    // The index of a registered command's slot, or -1.
    int64 FindSlot(uint32 id) const;
    // Pushes the command table; false, with nothing pushed, when the global
    // is not a table.
    bool PushTable(lua_State* L) const;
    void PushFunction(lua_State* L, uint32 slot) const;
    void MakeCell(lua_State* L);
    void ForgetCell();
    bool Accepts(const void* thread, double slot, uint32 commandID) const;
    int Execute(lua_State* L, uint32 slot);

    cJXAutoRefCount<cIHBLua5Thread> mpThread;
    std::vector<cCommandInfo> mCommands;
    std::list<uint32> mFreeSlots;
    std::unordered_map<int32, uint32> mSlots;
    cHBLua5CallSets mSets;
    cJXAutoRefCount<cIHBCommandServer> mpServer;
    cJXString mTableName;
    cGeneratorCell* mpCell = nullptr;
    lua_State* mpCellState = nullptr;
    int mCellRef = 0;
};
