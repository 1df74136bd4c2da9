#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cICueMan;
class cIHBFileSystem;
class cIHBFontSys;
class cIHBFrameWork;
class cIHBGraphicSystem;
class cIHBLanguageManager;
class cIHBMessageServer;
class cIHBMessageServer2;
class cIHBRealtimeDebugDisplay;
class cIHBSndMgr;
class cIHBSndSys;
class cIHBTestService;
class cIHBWinCtrlMgr;
class cIHBWinMgr;
class cJXString;

// Shortcuts to the most used system services. Each looks its service up on
// first use and keeps it for good; one not found is looked up again on the
// next call. None holds a reference: the framework keeps every registered
// service alive.
namespace JX
{
// The framework, kept by whoever needed it first.
extern cIHBFrameWork* spFW;

cIHBFileSystem* FS();
cIHBMessageServer* MS();
cIHBMessageServer2* MS2();
cIHBTestService* TS();
cIHBRealtimeDebugDisplay* RDD();
cIHBGraphicSystem* GS();
cIHBWinMgr* WM();
cIHBWinCtrlMgr* WCM();
cIHBSndSys* SS();
cIHBSndMgr* SM();
cICueMan* HM();
cIHBFontSys* FO();
cIHBLanguageManager* LM();

// The file-system service's application folder or data folder; without the
// service, false and the text unchanged.
bool ADir(cJXString& out);
bool DDir(cJXString& out);

// Counts the calls of ForgetServices, so that services kept elsewhere
// (cJXKeptService) know when to look again.
uint32 ServicesGeneration();

// Drops everything kept, spFW included. Installing or removing a framework
// does this, since what was found belongs to the framework it came from.
void ForgetServices();
} // namespace JX
