#pragma once

// The Windows Sockets calls that the network layer makes, answered by POSIX
// sockets. Apart from the other shims so that a program using sockets does
// not pull in the display and the console.

int closesocket(int socket);
int ioctlsocket(int socket, unsigned long request, unsigned long* argument);
// errno in the Winsock numbering: the BSD error number plus 10000 for 1..88,
// matched by name (Linux numbers the socket errors differently), so that
// EAGAIN reads as 10035, "no data yet". Numbers without a BSD equivalent
// are passed on as they are.
int WSAGetLastError();
// Linux errno to the BSD number the callers know (unknown numbers unchanged).
int BSDErrorNumber(int linuxErrno);
