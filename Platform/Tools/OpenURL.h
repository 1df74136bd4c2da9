#pragma once

// Opens the address in the user's default browser through "xdg-open",
// found on the search path and started without a shell, the address its
// only argument. True when it started; it is waited for in the background.
// An address that starts with "-" is refused, since the opener would read
// it as an option.
bool QRT_OpenURL(const char* address);
