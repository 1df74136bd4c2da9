/*
 * Builds two separate outputs: a window layout that goes into a package, and an ini file that goes
 * straight to disk. The ini text is put together from fixed aliases, the lot category, one line
 * for each row of kIngredients and a value map for the exemplar type. IngredientName reads the
 * same rows, so the name it returns cannot drift from the name in the file. Neither writer depends
 * on the other having run.
 */
#include "Platform/StarterData/Interface/GameDataResourceCatalog.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <cstdio>
#include <fstream>

namespace GameDataFolder
{
namespace
{
// The catalog stands beside the city view's left edge, wide enough for its
// list column and the exemplar view.
constexpr cJXRect kCatalogArea{20, 40, 680, 530};

std::string CatalogLayoutText()
{
    // A single tag with no children block: the layout gives only the window's class, ID and place.
    return "<LEGACY clsid=" + Hex(cKZResourceCatalogView::kCLSID) + " id=" + Hex(kResourceCatalogWindowID) +
           " " + Area(kCatalogArea) + ">\n";
}

// The editors and display kinds the properties name, by alias.
const char* const kAliases = "[Aliases]\n"
                             "StringEntry=0x671E972A\n"
                             "Uint32Text=0xC71E972F\n"
                             "Uint8Text=0xC71E973C\n"
                             "Float32Text=0xC71E9740\n"
                             "Uint32Combo=0x8739DFC1\n"
                             "Uint8Combo=0x87C34EDA\n"
                             "Grid16=0x0A09AC46\n"
                             "Uint8Map=0x67C3501E\n"
                             "Uint32Map=0xA73A2F21\n"
                             "Lots=0x1\n"
                             "Everything=0xFFFFFFFF\n";

using cLot = cVQMLotConfiguration;

// One "Properties" entry: the fields after the type, in the file's order.
struct sIngredient
{
    uint32 id;
    const char* type;
    // Two columns of the line in one string, the count and then the default. "2,1 1" is a count of
    // 2 with the defaults 1 and 1 parted by a space; a string default brings its own quotes.
    const char* countAndDefault;
    const char* filter;
    const char* name;
    const char* help;
    // An alias from kAliases. A new editor needs its alias there too, or the line names something
    // the file does not define.
    const char* editor;
    // Written as it stands, so a format such as "%d" must carry its own quotes in the string,
    // while an alias or a plain 0 goes without.
    const char* display;
};

const sIngredient kIngredients[] = {
    {cLot::kPropertyExemplarType, "UINT32", "1,0", "Everything", "Exemplar Type",
     "What the exemplar describes", "Uint32Combo", "Uint32Map"},
    {cLot::kPropertyName, "STRING", "1,\"\"", "Everything", "Exemplar Name", "The exemplar's readable name",
     "StringEntry", "0"},
    {cLot::kPropertyFormat, "UINT32", "1,0", "Lots", "Lot Format", "The version of the lot's properties",
     "Uint32Text", "0"},
    {cLot::kPropertySize, "UINT8", "2,1 1", "Lots", "Lot Size", "Cells across and deep", "Uint8Text",
     "\"%d\""},
    {cLot::kPropertyGrowthStage, "UINT8", "1,0", "Lots", "Growth Stage", "The stage the lot grows in",
     "Uint8Text", "\"%d\""},
    {cLot::kPropertyFoundation, "UINT32", "1,0", "Lots", "Foundation", "The foundation under the lot",
     "Uint32Text", "0"},
    {cLot::kPropertyRequiredRoads, "UINT8", "1,0", "Lots", "Required Roads",
     "The lot's sides that need a road", "Uint8Text", "0"},
    {cLot::kPropertyMinSlope, "FLOAT32", "1,0", "Lots", "Min Slope", "The least slope the lot stands on",
     "Float32Text", "0"},
    {cLot::kPropertyMaxSlope, "FLOAT32", "1,90", "Lots", "Max Slope", "The steepest slope the lot stands on",
     "Float32Text", "0"},
    {cLot::kPropertyMaxSlopeBeforeFoundation, "FLOAT32", "1,90", "Lots", "Max Slope Before Foundation",
     "The steepest slope the lot takes without a foundation", "Float32Text", "0"},
    {cLot::kPropertyZoneTypes, "UINT8", "0,0", "Lots", "Zone Types", "The zones the lot grows in",
     "Uint8Text", "\"%d\""},
    {cLot::kPropertyWealthTypes, "UINT8", "0,0", "Lots", "Wealth Types", "The wealth the lot grows for",
     "Uint8Text", "\"%d\""},
    {cLot::kPropertyPurposeTypes, "UINT8", "0,0", "Lots", "Purpose Types", "What the lot's buildings are for",
     "Uint8Text", "\"%d\""},
};

// Joins each row into one line. The growth stage row gives its ID, then =UINT8,1,0,Lots,"Growth
// Stage","The stage the lot grows in",Uint8Text,"%d" and a closing comma. Name and help are quoted
// here, so they may hold commas but no quotes of their own.
std::string PropertiesText()
{
    std::string text = "[Properties]\n";
    for (const sIngredient& property : kIngredients)
        text += Hex(property.id) + "=" + property.type + "," + property.countAndDefault + "," +
                property.filter + ",\"" + property.name + "\",\"" + property.help + "\"," + property.editor +
                "," + property.display + ",\n";
    return text;
}

std::string ValueMapsText()
{
    // The section name takes the property's ID padded to sixteen hex digits. That makes 36
    // characters with the line break, or 37 with the terminator, well within the buffer.
    char section[64];
    std::snprintf(section, sizeof section, "[Uint32ValueMap_0x%016llX]\n",
                  static_cast<unsigned long long>(cLot::kPropertyExemplarType));
    return std::string(section) + "0x02=Building\n" + Hex(cLot::kExemplarType) + "=Lot Configuration\n";
}

std::string CategoriesText()
{
    // The filter and the category are different keys: the filter goes by the exemplar's type, the
    // category by the resource group the lots are stored under.
    return std::string("[ExemplarFilters]\n") + Hex(cLot::kExemplarType) + "=Lots\n[ExemplarCategories]\n" +
           kLotCategoryName + "=" + Hex(cVQMLotConfigurationManager::kLotConfigurationGroup) + "\n";
}
} // namespace

std::string IngredientsText()
{
    // Each part ends with a line break, so the next section's heading starts on a line of its own.
    // Keep that when adding a part.
    return std::string(kAliases) + CategoriesText() + PropertiesText() + ValueMapsText();
}

// A linear search that returns a pointer into the constant table, so the caller neither frees it
// nor has to copy it.
const char* IngredientName(uint32 propertyID)
{
    for (const sIngredient& property : kIngredients)
        if (property.id == propertyID)
            return property.name;
    return nullptr;
}

bool WriteResourceCatalogLayout(cPackageWriter& package, std::string& error)
{
    return package.Raw({0, kLayoutGroup, kResourceCatalogLayout}, CatalogLayoutText()) ||
           (error = "cannot write the resource catalog's layout", false);
}

bool WriteIngredients(const std::filesystem::path& folder, std::string& error)
{
    std::ofstream out(folder / "Sys" / "Ingred.ini", std::ios::binary);
    out << IngredientsText();
    // Closing before the test flushes the buffer, so a write that fails only at the end is still
    // reported. A file that could not be opened fails the same test.
    out.close();
    return out.good() || (error = "cannot write the ingredients file", false);
}
} // namespace GameDataFolder
