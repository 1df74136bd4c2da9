#pragma once

// Set by the texture binding factory while it uploads into the 32-bit
// internal format with alpha. Our driver converts every upload the same way,
// so nothing reads it; it is kept so the upload sequence stays as the callers
// expect.
extern bool bSpecialConvertFlag;
