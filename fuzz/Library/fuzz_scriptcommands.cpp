// Script command texts as the command sets read them: arbitrary bytes after
// a command's name become its parameters, which are read as key names, as
// network names, as regions of rectangles, as file paths, as cheat text and
// as an argument line; after "ToxicSpill" they are a spill's cell and
// amount.
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMDisasters/tests/ToxicDisasterWorld.h"
#include "VQMLib/CommandSets/cHBMiscCommandSystemSupport.h"
#include "VQMLib/CommandSets/cHBToolCommandSystemSupport.h"
#include "VQMLib/Commands/cHBWinCommandSystemSupport.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace fuzz_scriptcommands
{
namespace
{
constexpr uint32 kCheatCommand = 0xABAC26B5;
constexpr int32 kCityCells = 64;

cHBCommandServer& CommandServer()
{
    static cHBCommandServer* sServer = []
    {
        auto* server = new cHBCommandServer;
        server->AddRef();
        server->Init();
        server->RegisterCommand(kCheatCommand, "ExecuteCheat", nullptr);
        return server;
    }();
    return *sServer;
}

void CheckRegion(cIHBCommandParameterSet& in)
{
    VQMCellRegion<int> region;
    if (!cHBToolCommandSystemSupport::BuildRegion(in, 0, kCityCells, kCityCells, region))
        return;
    const VQMRect<int>& bounds = region.Bounds();
    FuzzRequire(bounds.x1 >= 0 && bounds.z1 >= 0 && bounds.x2 < kCityCells && bounds.z2 < kCityCells);
    FuzzRequire(region.IsCellIncluded(in[0].GetValSint32(), in[1].GetValSint32()));
}

void CheckPath(const cJXString& text)
{
    cJXString resolved;
    if (!cHBMiscCommandSystemSupport::ResolvePathInFolder(text, cJXString("/data"), resolved))
        return;
    const std::string path = resolved.ToChar();
    FuzzRequire(path.compare(0, 6, "/data/") == 0);
    const std::string parts = "/" + path + "/";
    FuzzRequire(parts.find("/../") == std::string::npos && parts.find("\\..\\") == std::string::npos);
}

void CheckArguments(cIHBCommandParameterSet& in)
{
    cJXString line;
    cHBMiscCommandSystemSupport::ConvertCommandParametersToArgumentString(in, 0, line);
    const std::string text = line.ToChar();
    // A text with a blank is quoted, so the line never starts or ends with one.
    FuzzRequire(text.empty() || (text.front() != ' ' && text.back() != ' '));
}

void CheckCheat(cIHBCommandParameterSet& in)
{
    cJXString line;
    if (!CommandServer().ConvertCommandToString(kCheatCommand, &in, line))
        return;
    cHBCheatCodeManager cheats;
    cheats.RegisterCheatCode(0x77, cJXString("moolah"));
    uint32 id = 0;
    cheats.DoDefaultCheatCodeProcessing(line, id);
}
// The spill command spills at most once, and only on a cell of the city.
void CheckToxicSpill(const std::string& bytes)
{
    cToxicDisasterWorld world;
    world.Command(("ToxicSpill " + bytes).c_str());
    const uint32 count = world.mManager->GetToxicCount();
    FuzzRequire(count <= 1);
    if (count == 0)
        return;
    int32 x = -1;
    int32 z = -1;
    world.Instance()->GetSpills().front()->GetCell(x, z);
    FuzzRequire(x >= 0 && z >= 0 && x < world.mSizedCity.mCells && z < world.mSizedCity.mCells);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const cJXString text(bytes.c_str());
    cHBWinCommandSystemSupport::ConvertKeyStringToValue(text);
    CheckPath(text);
    CheckToxicSpill(bytes);

    const std::string command = "ExecuteCheat " + bytes;
    uint32 id = 0;
    cIHBCommandParameterSet* in = nullptr;
    if (!CommandServer().ConvertStringToCommand(command.data(), uint32(command.size()), id, in) || !in)
        return 0;
    FuzzRequire(id == kCheatCommand);
    const int32 network = cHBToolCommandSystemSupport::NetworkTypeFromParameter(*in, 0);
    FuzzRequire(network >= -1 && network <= 12);
    CheckRegion(*in);
    CheckArguments(*in);
    CheckCheat(*in);
    in->Release();
    return 0;
}
} // namespace fuzz_scriptcommands

QM_FUZZ_ENTRY(scriptcommands)
