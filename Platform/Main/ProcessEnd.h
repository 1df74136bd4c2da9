#pragma once

// Ends the process at once, without destructors or exit handlers: after a
// game that ran, the application's and the per-user preferences are saved
// first; the logs are flushed and closed either way. A non-zero status
// means the game could not start.
[[noreturn]] void EndProcess(bool gameRan, int status);
