#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>

// The developers' resource catalog: the layout that opens it (only a
// console command does) and "Sys/Ingred.ini", which names the starter's
// properties, their editors and value maps, and the catalog's categories.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kResourceCatalogLayout = 0x0D47EE20;
// The catalog's window ID under the main window.
constexpr uint32 kResourceCatalogWindowID = 0x0D47EE30;
// The lot configurations' category, as the catalog's combo box names it.
constexpr const char* kLotCategoryName = "Lot Configurations";

bool WriteResourceCatalogLayout(cPackageWriter& package, std::string& error);
// "Sys/Ingred.ini" in the folder (the "Sys" folder exists already).
bool WriteIngredients(const std::filesystem::path& folder, std::string& error);
// The file's text.
std::string IngredientsText();
// The name the file gives a property, or null when it names it not.
const char* IngredientName(uint32 propertyID);
} // namespace GameDataFolder
