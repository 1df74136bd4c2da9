#pragma once

// The driver's service thread: every twice the service half-period it takes
// the library lock and serves the ring.
bool SNDDRV_createwintimer();
// Stops the thread and waits for it to end.
void SNDDRV_destroywintimer();
