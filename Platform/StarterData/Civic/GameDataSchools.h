#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The schools of the generated data folder, in "Schools.dat", which the
// Schools menu lists: an elementary school and a high school, each of its
// school type's occupant group, so that the residents' simulator files and
// grades it as one, with the desks it offers, how far its pupils come from,
// how it raises the education of the residents around it (more for the
// young, less towards its reach's edge), its upkeep on the education
// department, its lot and a box of its own colour.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kSchoolPackage = "Schools.dat";
constexpr uint32 kSchoolExemplarGroup = 0x0D47B800;
constexpr uint32 kElementarySchoolBuildingType = 0x0D47B801;
constexpr uint32 kHighSchoolBuildingType = 0x0D47B802;
constexpr uint32 kSchoolBuildingTypeCount = 2;
// The school types' occupant groups, which the residents' simulator sorts
// schools by.
constexpr uint32 kElementarySchoolGroup = 0x150F;
constexpr uint32 kHighSchoolGroup = 0x1510;

constexpr uint32 kElementarySchoolLotID = 0x0D47B811;
constexpr uint32 kHighSchoolLotID = 0x0D47B812;
constexpr uint8 kElementarySchoolLotSide = 2;
constexpr uint8 kHighSchoolLotSide = 3;

// Desks, and the reach in metres: the elementary school serves its
// neighbourhood, the high school most of a small town.
constexpr uint32 kElementarySchoolCapacity = 500;
constexpr float kElementarySchoolRadius = 320.0f;
constexpr uint32 kHighSchoolCapacity = 1000;
constexpr float kHighSchoolRadius = 640.0f;
// Times the education a school adds a month at full strength, over the
// month's decay of 1.
constexpr float kElementarySchoolBoost = 3.0f;
constexpr float kHighSchoolBoost = 4.0f;

// What placing one costs and its monthly staff cost at full funding, in
// the treasury's units.
constexpr int64 kElementarySchoolCost = 4000;
constexpr int64 kElementarySchoolUpkeep = 300;
constexpr int64 kHighSchoolCost = 9000;
constexpr int64 kHighSchoolUpkeep = 600;

// The boxes: side and height in metres, and colour (BGRA): a lilac
// elementary school, a maroon high school.
constexpr float kElementarySchoolSide = 22.0f;
constexpr float kElementarySchoolHeight = 8.0f;
constexpr float kHighSchoolSide = 34.0f;
constexpr float kHighSchoolHeight = 12.0f;
constexpr uint32 kSchoolModelGroup = 0x0D47B820;
constexpr uint32 kElementarySchoolModelInstance = 0x0D47B821;
constexpr uint32 kHighSchoolModelInstance = 0x0D47B822;
constexpr uint32 kElementarySchoolTexture = 0x0D47B831;
constexpr uint32 kHighSchoolTexture = 0x0D47B832;
constexpr uint32 kElementarySchoolBGRA = 0xFFE8A0F0;
constexpr uint32 kHighSchoolBGRA = 0xFF600020;

// Writes the schools, their lots and models into the open package; false,
// with the reason in error, when one could not be written.
bool WriteSchools(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
