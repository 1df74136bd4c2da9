#pragma once

class cIVQMApp;

// Saves the preferences through the application; when that fails the player
// is told that the settings last only until the game ends (the save logs
// why). False when the preferences were not saved.
bool VQMSavePreferencesOrTell(cIVQMApp& app);
