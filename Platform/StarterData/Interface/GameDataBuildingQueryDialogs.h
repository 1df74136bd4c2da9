#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <span>
#include <string>

// The query dialogs of the buildings that grow on the zones, one for homes,
// one for shops and offices and one for farms and industry: the building's
// name and what its occupants make of it, each statistic a row of a label
// and its value, then whether it stands empty and why, whether it is kept
// as it is, and OK or Cancel. They look as the fire station's dialog does.
namespace GameDataFolder
{
enum class eBuildingQuery : uint8
{
    kResidential,
    kCommercial,
    kIndustrial,
};

constexpr uint32 kResidentialQueryLayout = 0x0D48A120;
constexpr uint32 kCommercialQueryLayout = 0x0D48A121;
constexpr uint32 kIndustrialQueryLayout = 0x0D48A122;

// How a row shows its statistic.
enum class eQueryRowKind : uint8
{
    kText,
    kMeter,
    // A check box the player ticks, across the whole row.
    kCheckBox,
    // A text across the whole row, without a label.
    kLine,
};

struct sQueryRow
{
    uint32 id;
    const char* label;
    eQueryRowKind kind;
};

std::span<const sQueryRow> BuildingQueryRows(eBuildingQuery kind);
uint32 BuildingQueryLayout(eBuildingQuery kind);
// The dialog a grown building of the purpose opens.
eBuildingQuery BuildingQueryOfPurpose(uint8 purpose);
// Where the dialog opens in the city view, and its OK button in it.
cJXRect BuildingQueryDialogArea(eBuildingQuery kind);
cJXRect BuildingQueryOKButtonArea(eBuildingQuery kind);
// Where a text row shows its value, and where the check box lies, in the
// dialog.
cJXRect BuildingQueryValueArea(size_t row);
cJXRect BuildingQueryCheckBoxArea(eBuildingQuery kind);
// The home dialog's portrait of the player's resident who lives there,
// with its caption and frame, right of the values.
constexpr uint32 kQueryResidentIconID = 0x105B;
cJXRect QueryResidentIconArea();

std::string BuildingQueryLayoutText(eBuildingQuery kind);
bool WriteBuildingQueryDialogs(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
