#pragma once

class cIHBCOM;
class cIHBFrameWork;

// Start-up's part of the input method: the server and the proxy, each made by
// the class registry when it knows the class and built in otherwise, added
// to the framework as system services (the server's priority puts it first).
// Start-up calls this only while the input-method preference is on, so with
// the preference off neither service exists. False when either could not be
// added, e.g. because a service of its ID is already registered.
namespace HBWinIMEServices
{
bool Add(cIHBFrameWork* framework, cIHBCOM* registry);
}
