#pragma once

// Applies the sequencing engine's configuration record once the
// application has started: false when the record is missing.
bool VQMApplySequencingConfiguration();
