#pragma once

class cIHBCOM;

// The framework's class registry; null before the framework exists.
cIHBCOM* VQMClassRegistry();
