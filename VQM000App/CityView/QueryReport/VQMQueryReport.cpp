/*
 * Writes a text report on one city cell to a file in the user data directory.
 * WriteDetailedDebugInfo opens the file, gathers lot, building, terrain, network and traffic
 * details from the simulators, adds the growth sections for zones that belong to a growth family,
 * and closes the file. Every line passes through QueryDebugOutput, which formats into a fixed
 * buffer and writes to the one stream kept in this file's globals, so output is lost unless a
 * report is open. Managers and simulators may be absent; their lines are then left out or show
 * neutral values.
 */
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"

#include "HBFrame/Jaxell/Files/cJXOFStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryDebugTexts.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <cstdarg>
#include <cstdio>
#include <list>
#include <memory>

namespace
{
// The open report; null between reports.
cIHBOStream* gpQueryOutputStream = nullptr;
// Holds the reference that keeps the stream alive, while gpQueryOutputStream is a plain pointer to
// the same object. The two must be set and cleared together.
cJXAutoRefCount<cJXOFStream> gpReportFile;

constexpr const char* kLongRule = "|-----------------------------------------------------------\n";
constexpr const char* kShortRule = "|----------------------------------------\n";
constexpr const char* kReportName = "Query.txt";
constexpr uint32 kConstructionOccupantType = 0x096E763C;
constexpr uint32 kReportBuildingType = 0x278128A0;
constexpr uint32 kReportNetworkPieceType = 0xC772BF98;
// One bit per row of kNetworkKinds, with bit 0 for Road. Bits 3, 5 and 10 are clear, which leaves
// Street, Power Line and One-Way Road out of the report.
constexpr uint32 kListedNetworks = 0x1BD7;
constexpr int32 kReportLandfillZone = 14;
constexpr uint32 kTravelTypes = 10;
constexpr uint32 kMaxOccupants = 0xFFFFFFFF;

using VQMQueryReport::QueryDebugOutput;

// Looks up a name by number and gives the fallback for anything outside the table, negative
// numbers included. The index is 64 bits wide so that a large unsigned value is not mistaken for a
// valid one. In the tables used with it, the order of entries is the meaning of the number.
template <size_t N> const char* Name(const char* const (&table)[N], int64 index, const char* fallback)
{
    return index >= 0 && index < int64(N) ? table[index] : fallback;
}

const char* StateName(int32 state)
{
    static const char* const kStates[] = {"created", "empty",       "constructing", "occupied",
                                          "vacant",  "destructing", "destroyed"};
    return Name(kStates, state, "");
}

const char* ConditionName(int32 condition)
{
    // The leading spaces belong to the text: the condition is appended directly to the state,
    // giving for example "occupied abandoned".
    static const char* const kConditions[] = {" new",       " unpowered", " distressed1", " distressed2",
                                              " abandoned", " scorched1", " scorched2"};
    return Name(kConditions, condition, "");
}

const char* ZoneName(int32 zone)
{
    // The positions must agree with the zone numbers used elsewhere here: entry 14 is the landfill
    // that kReportLandfillZone tests for, and 1 to 9 are the zones FamilyOf sorts into growth
    // families.
    static const char* const kZones[] = {
        "None", "R#", "R##",      "R###",    "C#",      "C##",       "C###",     "Ir",
        "Il",   "Ih", "Military", "Airport", "Seaport", "Spaceport", "Landfill", "Plopped Bldg"};
    return Name(kZones, zone, "Unknown");
}

// The row number is the network type that a piece is asked about; connection is the separate
// numbering that FindConnection expects. Rows cannot be reordered without changing kListedNetworks
// as well.
struct tNetworkKind
{
    const char* name;
    int32 connection;
};
constexpr tNetworkKind kNetworkKinds[] = {
    {"Road", 2},         {"Rail", 1},       {"Highway", 3},        {"Street", 0},     {"Pipe", 5},
    {"Power Line", 0},   {"Avenue", 8},     {"Subway", 6},         {"Light Rail", 7}, {"Monorail", 11},
    {"One-Way Road", 0}, {"Dirt Road", 10}, {"Ground Highway", 12}};

// Prints the lot's jobs from slots 1 to 3 of the array; slot 0 is not shown. A lot with a travel
// designate prints that lot's location in place of travel capacities and returns early.
void WriteJobs(cIVQMLot* lot)
{
    float jobs[4] = {};
    lot->GetJobs(jobs);
    if (cIVQMLot* designate = lot->GetTravelDesignate())
    {
        int dx = 0;
        int dz = 0;
        designate->GetLocation(dx, dz);
        QueryDebugOutput("| Jobs $%.1f $$%.1f $$$%.1f -> (%d, %d)\n", jobs[1], jobs[2], jobs[3], dx, dz);
        return;
    }
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    uint32 travel[3] = {};
    // Without a traffic simulator the loop does not run and the three capacities stay 0.
    for (uint32 w = 0; traffic && w < 3; ++w)
        travel[w] = traffic->GetMaxTripCapacity(lot->AsPropertyHolder(), w);
    QueryDebugOutput("| Jobs $%.1f $$%.1f $$$%.1f - Travel Jobs $%d $$%d $$$%d\n", jobs[1], jobs[2], jobs[3],
                     int32(travel[0]), int32(travel[1]), int32(travel[2]));
}
void WriteLotLines(cIVQMLot* lot, int x, int z)
{
    int lx = 0;
    int lz = 0;
    lot->GetLocation(lx, lz);
    uint8 width = 0;
    uint8 depth = 0;
    lot->GetSize(width, depth);
    static const char* const kFacings[] = {"north", "east", "south", "west"};
    const int32 state = lot->GetState();
    cJXString stateText(StateName(state));
    // The condition is added for occupied and vacant lots only; in the other states the state name
    // stands alone.
    if (state == cIVQMLot::kOccupied || state == cIVQMLot::kVacant)
        stateText.Append(cJXString(ConditionName(lot->GetCondition())));
    cJXString configuration("none");
    if (cIVQMLotConfiguration* lotConfiguration = lot->GetLotConfiguration())
    {
        cJXString name;
        lotConfiguration->GetName(name);
        configuration.Sprintf("%s_%08x", name.ToChar(), lotConfiguration->GetID());
    }
    QueryDebugOutput("| Lot: (%d, %d) %dx%d, %s-facing, state: %s, configuration: %s\n", lx, lz, width, depth,
                     Name(kFacings, lot->GetFacing(), ""), stateText.ToChar(), configuration.ToChar());
    if (state == cIVQMLot::kConstructing)
    {
        cIVQMOccupantManager* occupants = WL::spOccupantManager;
        cIVQMOccupant* site = nullptr;
        // The search uses the queried cell, not the lot's corner. The pointer is tested as well as
        // the result, because site is dereferenced in the other branch.
        if (!occupants ||
            !occupants->GetFirstOccupantByStandardCityCell(site, x, z, kConstructionOccupantType) || !site)
            QueryDebugOutput("| Construction occupant not found\n");
        else
        {
            static const char* const kSteps[] = {"Build Base", "Build Scaffold", "Construct Building",
                                                 "Remove Scaffold", "Shutdown"};
            cJXAutoRefCount<cIVQMConstructionOccupant> construction;
            if (site->QueryInterface(cIVQMConstructionOccupant::kIID, construction.AsPPVoidParam()) &&
                construction)
                QueryDebugOutput("| Construction occupant state: %s\n",
                                 Name(kSteps, construction->GetState(), "error"));
        }
    }
    // A vacant lot also tells who left and why. A wealth or reason outside its table falls back to
    // "unknown" or "unknown cause".
    if (state == cIVQMLot::kVacant)
    {
        static const char* const kWealth[] = {"unknown", "low", "medium", "high"};
        static const char* const kReasons[] = {"unknown cause",  "low desirability", "lack of power",
                                               "lack of water",  "terrible commute", "kicked out",
                                               "negative demand"};
        const int32 wealth = lot->GetOccupantWealth();
        QueryDebugOutput("| Former occupants were %s wealth and vacated due to %s\n",
                         wealth == 0 ? "unknown" : Name(kWealth, wealth, "unknown"),
                         Name(kReasons, lot->GetVacateReason(), "unknown cause"));
    }
    WriteJobs(lot);
}

// Describes the first building found in the rectangle, which is the lot's bounds or just the
// queried cell when there is no lot. The occupancy text is still asked for at the queried cell
// itself.
void WriteBuildingLines(const VQMRect<int>& rect, int x, int z)
{
    cIVQMOccupantManager* manager = WL::spOccupantManager;
    if (!manager)
        return;
    ilist<cIVQMOccupant*> buildings;
    const int min[2] = {rect.x1, rect.z1};
    const int max[2] = {rect.x2, rect.z2};
    manager->GetOccupantsByStandardCityCells(buildings, min, max, kReportBuildingType, 1);
    if (!buildings.empty())
    {
        cJXAutoRefCount<cIVQMBuildingOccupant> building;
        if (buildings.front()->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) &&
            building)
        {
            static const char* const kWealth[] = {"", " $", " $$", " $$$"};
            // The line is put together from name, capacity and wealth, so a capacity of 120 with
            // wealth 2 ends in ", 120 $$". A capacity of 0 is left out.
            const cIVQMBuildingOccupant::BuildingProfile& profile = building->GetBuildingProfile();
            cJXString text(building->GetExemplarName());
            cJXString part;
            if (profile.mCapacity != 0)
                text.Append(part.Sprintf(", %d", profile.mCapacity));
            text.Append(cJXString(Name(kWealth, profile.mWealth, "")));
            QueryDebugOutput("| Building: %s\n", text.ToChar());
        }
        cJXString population;
        cVQMQueryDebugTexts(cVQMQueryDebugTexts::CitySources()).DescribePopulation(x, z, population);
        if (population.Strlen() != 0)
            QueryDebugOutput("| Occupancy--building (tract): %s", population.ToChar());
    }
    // The list goes back to the manager on every path once it has been requested, even if it is
    // empty. A return added above this line would skip that.
    manager->ReleaseOccupantList(buildings);
}

template <class T> T GridValue(cIVQMSimGrid<T>* grid, int x, int z)
{
    return grid ? grid->GetCellValue(x, z) : T{};
}

void WriteCellLines(cIVQMLot* lot, int x, int z, int32 zone, float altitude)
{
    QueryDebugOutput("| Zoned: %s\n", ZoneName(zone));
    QueryDebugOutput("| Altitude: %.1f\n", double(altitude));
    cIVQMLandValueSimulator* landValue = WL::spLandValueSim;
    static const char* const kLandValueTypes[] = {"", "Low", "Medium", "High"};
    QueryDebugOutput("| Land value, intrinsic: %d, total: %d (%s)\n",
                     landValue ? GridValue(landValue->GetIntrinsicLandValueMap(), x, z) : 0,
                     landValue ? landValue->GetLandValue(x, z) : 0,
                     landValue ? Name(kLandValueTypes, landValue->GetLandValueType(x, z), "") : "");
    // A lot's own slope takes precedence over the slope map's value at the cell; with neither, the
    // line shows 0.0.
    const float slope = lot ? lot->GetSlope() : landValue ? GridValue(landValue->GetSlopeMap(), x, z) : 0.0f;
    QueryDebugOutput("| Slope: %.1f\n", double(slope));
    cIVQMPowerSimulator* power = WL::spPowerSim;
    cIVQMPlumbingSimulator* plumbing = WL::spPlumbingSim;
    QueryDebugOutput("| Powered: %s\n", power && power->GetSupplyValue(x, z) != 0 ? "yes" : "no");
    QueryDebugOutput("| Watered: %s\n", plumbing && plumbing->IsCellWatered(x, z) ? "yes" : "no");
    cIVQMCity* city = WL::City();
    cIVQMLandfillDeveloper* landfills = city ? city->GetLandfillDeveloper() : nullptr;
    if (zone == kReportLandfillZone && landfills)
    {
        uint32 used = 0;
        uint32 capacity = 0;
        // For example, 50 used of 200 gives 25%. The test for zero capacity comes first to keep
        // the division from having a zero divisor.
        landfills->GetLandfillUsage(used, capacity);
        // An empty landfill's share of nothing is nothing.
        const float percent = capacity == 0 ? 0.0f : float(used) * 100.0f / float(capacity);
        QueryDebugOutput("| Landfill use: %d / %d = %.0f%%\n", int32(used), int32(capacity), double(percent));
    }
}

// Adds the neighbor's name after an edge letter, and writes nothing unless the cell is a valid
// connection cell with a connection of this type. Coordinates may lie outside the city: a piece at
// x = 0 that connects west asks about x = -1, so the validity test has to stay ahead of
// FindConnection.
void WriteConnectionInfo(int32 type, int x, int z)
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors || !cVQMNeighborsSimulator::IsValidConnectionCell(x, z, nullptr) ||
        !neighbors->FindConnection(type, x, z))
        return;
    // Printed when there is a connection but no city is found on its other side.
    cJXString name("ZellNation");
    if (cIVQMRegionalCity* beyond = neighbors->FindCityOnOtherSideOfConnection(x, z))
        beyond->GetCityName(name);
    QueryDebugOutput("-> %s ", name.ToChar());
}

void WriteNetworkLine(cIVQMOccupant* occupant, int x, int z)
{
    QueryDebugOutput("| Network: ");
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece)
    {
        // The letters and both offset tables are indexed by the same edge number: edge 0 is west
        // with x - 1, edge 1 is north with z - 1, and so on round.
        static const char* const kLetters[] = {"W ", "N ", "E ", "S "};
        constexpr int kDX[] = {-1, 0, 1, 0};
        constexpr int kDZ[] = {0, -1, 0, 1};
        for (uint32 type = 0; type < std::size(kNetworkKinds); ++type)
        {
            // A piece can carry several networks, so the loop does not stop at the first match;
            // each listed type prints its name followed by its own edges.
            const auto network = cIVQMNetworkManager::eNetworkType(type);
            if (!((kListedNetworks >> type) & 1) || !piece->IsOfType(network))
                continue;
            QueryDebugOutput("%s ", kNetworkKinds[type].name);
            for (int edge = 0; edge < 4; ++edge)
                if (piece->ConnectsToNeighbor(edge, network))
                {
                    QueryDebugOutput("%s", kLetters[edge]);
                    WriteConnectionInfo(kNetworkKinds[type].connection, x + kDX[edge], z + kDZ[edge]);
                }
        }
    }
    // The line is finished here even when the occupant turns out not to be a network piece, so
    // that the next line starts afresh.
    QueryDebugOutput("\n");
}

void WriteNetworkLines(int x, int z)
{
    cIVQMOccupantManager* manager = WL::spOccupantManager;
    if (!manager)
        return;
    ilist<cIVQMOccupant*> pieces;
    const int cell[2] = {x, z};
    manager->GetOccupantsByStandardCityCells(pieces, cell, cell, kReportNetworkPieceType, kMaxOccupants);
    // Each piece on the cell gets a line of its own. The list must not be handed back until the
    // loop is done with its pointers.
    for (cIVQMOccupant* piece : pieces)
        WriteNetworkLine(piece, x, z);
    manager->ReleaseOccupantList(pieces);
}

void WriteTrafficLines(int x, int z)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic)
        return;
    QueryDebugOutput("| Traffic Volume: %d   Traffic Congestion: %d\n",
                     GridValue(traffic->GetCommercialTrafficMap(), x, z),
                     GridValue(traffic->GetCongestionMap(), x, z));
    for (uint32 t = 0; t < kTravelTypes; ++t)
    {
        const auto type = cIVQMTrafficSimulator::TravelType(t);
        // The coordinates are narrowed to uint8, so this needs a cell between 0 and 255 on both
        // axes.
        const auto first = traffic->GetTrafficEdgeDensity(uint8(x), uint8(z), type, false);
        QueryDebugOutput("| Edge Density Matrix for travel type %d (total = %d):\n", int32(t), first.mTotal);
        // A travel type without traffic in the first matrix prints just its total, and the second
        // matrix is then not fetched.
        if (first.mTotal == 0)
            continue;
        const auto second = traffic->GetTrafficEdgeDensity(uint8(x), uint8(z), type, true);
        // The two matrices are printed side by side, row by row: on the left the one fetched with
        // false, on the right the one fetched with true.
        for (int i = 0; i < 4; ++i)
            QueryDebugOutput("| %3d %3d %3d %3d     %3d %3d %3d %3d\n", first.mPublished[i][0],
                             first.mPublished[i][1], first.mPublished[i][2], first.mPublished[i][3],
                             second.mPublished[i][0], second.mPublished[i][1], second.mPublished[i][2],
                             second.mPublished[i][3]);
    }
}

// One zone family's growth: the desirability equation of each of its
// developer types, the last success over them, then the last failure of
// each.
struct tGrowthType
{
    uint32 type;
    const char* equation;
    const char* failure;
};
struct tGrowthFamily
{
    const char* success;
    std::vector<tGrowthType> types;
};

void WriteBreak(const char* rule)
{
    QueryDebugOutput("| \n");
    QueryDebugOutput("%s", rule);
    QueryDebugOutput("| \n");
}

// A null tract developer, or a lookup without a record, still leaves the headings in place;
// WriteBuildInfo writes nothing under them. The equations do not depend on that developer.
void WriteGrowth(cVQMTractDeveloper* developer, int x, int z, const tGrowthFamily& family)
{
    QueryDebugOutput("| \n");
    for (size_t i = 0; i < family.types.size(); ++i)
    {
        if (i != 0)
            WriteBreak(kShortRule);
        QueryDebugOutput("%s", family.types[i].equation);
        VQMQueryReport::WriteDesirabilityEquation(x, z, family.types[i].type);
    }
    WriteBreak(kLongRule);
    QueryDebugOutput("%s", family.success);
    std::list<uint32> types;
    for (const tGrowthType& type : family.types)
        types.push_back(type.type);
    // The whole family is passed in one list, so there is one success section for all its types,
    // while failures are looked up type by type below.
    VQMQueryReport::WriteBuildInfo(developer ? developer->GetLastSuccessfulBuild(x, z, types) : nullptr);
    for (size_t i = 0; i < family.types.size(); ++i)
    {
        WriteBreak(i == 0 ? kLongRule : kShortRule);
        QueryDebugOutput("%s", family.types[i].failure);
        VQMQueryReport::WriteBuildInfo(developer ? developer->GetLastFailedBuild(x, z, family.types[i].type)
                                                 : nullptr);
    }
    QueryDebugOutput("| \n");
    QueryDebugOutput("%s", kLongRule);
}

// Zones 1 to 3 are residential, 4 to 6 commercial and 7 to 9 industrial; any other zone gives null
// and the report has no growth part. The families are function statics, so the returned pointer
// stays valid after the call. The order of types within a family is the order of its sections.
const tGrowthFamily* FamilyOf(int32 zone)
{
    static const tGrowthFamily kResidential{
        "| Last successful R build\n",
        {{0x1010, "| Desirability equation for R$\n", "| Last failed R$ build\n"},
         {0x1020, "| Desirability equation for R$$\n", "| Last failed R$$ build\n"},
         {0x1030, "| Desirability equation for R$$$\n", "| Last failed R$$$ build\n"}}};
    static const tGrowthFamily kCommercial{
        "| Last successful C build\n",
        {{0x3110, "| Desirability equation for Cs$\n", "| Last failed Cs$ build\n"},
         {0x3120, "| Desirability equation for Cs$$\n", "| Last failed Cs$$ build\n"},
         {0x3130, "| Desirability equation for Cs$$$\n", "| Last failed Cs$$$ build\n"},
         {0x3320, "| Desirability equation for Co$$\n", "| Last failed Co$$ build\n"},
         {0x3330, "| Desirability equation for Co$$$\n", "| Last failed Co$$$ build\n"}}};
    static const tGrowthFamily kIndustrial{
        "| Last successful I build\n",
        {{0x4100, "| Desirability equation for I resource\n", "| Last failed Ir build\n"},
         {0x4200, "| Desirability equation for I dirty\n", "| Last failed Id build\n"},
         {0x4300, "| Desirability equation for I manufacturing\n", "| Last failed Im build\n"},
         {0x4400, "| Desirability equation for I high tech\n", "| Last failed Iht build\n"}}};
    if (zone >= 1 && zone <= 3)
        return &kResidential;
    if (zone >= 4 && zone <= 6)
        return &kCommercial;
    if (zone >= 7 && zone <= 9)
        return &kIndustrial;
    return nullptr;
}

cVQMTractDeveloper* TractDeveloper()
{
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    return development ? dynamic_cast<cVQMTractDeveloper*>(development->GetTractDeveloper()) : nullptr;
}

// The date stays empty when there is no simulator or no current date, and the heading is written
// all the same.
void WriteHeading(int x, int z)
{
    cJXString date;
    cIVQMSimulator* simulator = WL::spSimulator;
    if (cIHBDate* today = simulator ? simulator->GetSimDate() : nullptr)
        today->DateString(date, 0);
    QueryDebugOutput("\n");
    QueryDebugOutput("%s", kLongRule);
    QueryDebugOutput("| Query info for cell (%d, %d) on %s\n", x, z, date.ToChar());
    QueryDebugOutput("%s", kLongRule);
}
} // namespace

namespace VQMQueryReport
{
// Ends any report still open before starting the next. On an error both globals stay null, so
// later output is dropped, and the local reference releases the failed stream on return.
bool OpenReport(const cIHBString& path)
{
    CloseReport();
    cJXAutoRefCount<cJXOFStream> file(new cJXOFStream(path, true, false, false, false));
    if (file->GetError())
        return false;
    gpReportFile = file;
    gpQueryOutputStream = file;
    return true;
}

// The file is flushed while it is still held, and the plain pointer is cleared before the
// reference goes, so it does not outlive the stream. Calling this with no report open does no
// harm.
void CloseReport()
{
    if (gpReportFile)
        gpReportFile->Flush();
    gpQueryOutputStream = nullptr;
    gpReportFile = nullptr;
}

// Does nothing between reports. A line is cut to kLineBufferSize - 1 characters, and a line that
// long loses its end, newline included. The format is checked against its arguments by the caller
// alone, which is why finished text is passed through "%s" rather than as the format.
void QueryDebugOutput(const char* format, ...)
{
    if (!gpQueryOutputStream)
        return;
    char line[kLineBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    gpQueryOutputStream->SetJXCharStr(line);
}

void WriteDetailedDebugInfo(int x, int z)
{
    cJXString path;
    VQMGetUserDataDirectory(path, true);
    path.Append(cJXString(kReportName));
    if (!OpenReport(path))
        return;
    cIVQMCity* city = WL::City();
    // Stays at (0, 0) without a city, and the altitude is then read at that position.
    float position[2] = {};
    if (city)
        city->CellCenterToPosition(x, z, position[0], position[1]);
    WriteHeading(x, z);
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    // Starts as the single cell, corners inclusive, and grows to the lot's bounds when there is a
    // lot, so the building search works either way.
    VQMRect<int> rect{x, z, x, z};
    if (lot)
    {
        lot->GetBoundingRect(rect);
        WriteLotLines(lot, x, z);
    }
    WriteBuildingLines(rect, x, z);
    cIVQMZoneManager* zones = WL::spZoneManager;
    const int32 zone = zones ? zones->GetZoneType(x, z) : 0;
    cITRNTerrain* terrain = WL::spTerrain;
    WriteCellLines(lot, x, z, zone, terrain ? terrain->GetAltitude(position[0], position[1]) : 0.0f);
    WriteNetworkLines(x, z);
    WriteTrafficLines(x, z);
    QueryDebugOutput("%s", kLongRule);
    // The zone number decides whether growth is reported, with or without a lot on the cell.
    if (const tGrowthFamily* family = FamilyOf(zone))
        WriteGrowth(TractDeveloper(), x, z, *family);
    // The earlier return is taken when OpenReport has failed and left nothing open; a new return
    // below that point would have to close the report too.
    CloseReport();
}
} // namespace VQMQueryReport
