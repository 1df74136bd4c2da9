#pragma once

// Hands the radio what it asks of the game: whether the player chose the
// system's music application, and whether the region screen has come up.
void VQMInstallRadioHost();
