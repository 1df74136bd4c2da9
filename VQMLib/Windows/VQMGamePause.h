#pragma once

// Pauses (pause true) or resumes each chosen part of the game: drawing, the
// animation system, the simulation clock (a pause hidden from the player)
// and the open city's 24-hour clock. A part whose service is absent is
// skipped. Pauses are counted, so every pause needs its resume.
void VQMGamePause(bool pause, bool graphics, bool animation, bool simulator, bool clock);
