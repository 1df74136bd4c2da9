#pragma once
#include <string>

// Where this user's own files live, read from the environment at each call.
namespace UserFolders
{
// $HOME, or the account's home folder when HOME is unset or empty; empty
// when neither is known. Never a folder shared with other users.
std::string Home();
// $XDG_CONFIG_HOME when it is an absolute path, else Home() + "/.config";
// empty without a home folder.
std::string Config();
// $XDG_DATA_HOME when it is an absolute path, else Home() + "/.local/share";
// empty without a home folder.
std::string Data();
// True when path lies in a home folder that does not exist: nothing may be
// made there, or the home folder would be made with it.
bool IsInMissingHome(const std::string& path);
// The path for a player to read: the home folder shown as "~".
std::string ForDisplay(const std::string& path);
// "cannot create <path>: <the system's reason for error>".
std::string CannotCreate(const std::string& path, int error);
// Makes folder and, when missing, its parent, but nothing above that: a
// missing home folder stays missing. False with a reason in player's words
// ("cannot create ~/.config/Quellmark 4: permission denied").
bool MakeFolderAndParent(const std::string& folder, std::string& error);
} // namespace UserFolders
