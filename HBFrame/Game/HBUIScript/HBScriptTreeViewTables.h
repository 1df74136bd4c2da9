#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>
#include <string>
#include <utility>

// The name tables the layout reader leaves on a tree view's window so that
// the layout writer can give images and nodes their names back. Each is
// owned by its window parameter (StoreOwnedParam); the first image or node
// of a name keeps the entry.
namespace TreeViewTable
{
using tNameToIndex = std::map<std::string, int32>;
using tIndexToName = std::map<int32, std::string>;
using tNameToKey = std::map<std::string, std::pair<uint32, uint32>>;
using tNameToFontID = std::map<std::string, uint32>;

// Every image that loaded: name to image index and back.
constexpr uint32 kImageIndexByName = 0x46C207A5; // tNameToIndex
constexpr uint32 kImageNameByIndex = 0xC6C207C8; // tIndexToName
// Every image name, loaded or not: name to (group, instance), the key of
// the name's first image that loaded, else of its first record.
constexpr uint32 kImageKeyByName = 0x66C20802; // tNameToKey
// Every node record: name to font mapping ID.
constexpr uint32 kNodeFontByName = 0x86C21DA0; // tNameToFontID
// Every node inserted into the tree: name to node ID and back.
constexpr uint32 kNodeIDByName = 0xE6C21D83; // tNameToIndex
constexpr uint32 kNodeNameByID = 0x26C21E35; // tIndexToName
} // namespace TreeViewTable
