#pragma once
#include "Platform/Main/tests/GameProcess.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// The switches that start the game's debug command listener on a port of
// its own, so that games started side by side never answer each other.
inline std::vector<std::string> DebugListenerSwitches()
{
    return {"-NetCommandGenerator:on", "-NetCommandPort:0"};
}

// The port the game's listener took, as its log says; 0 when it said none
// in time.
inline uint16_t DebugListenerPort(cGameProcess& game, std::chrono::seconds timeout)
{
    const std::string said = "The debug command listener listens on port: ";
    if (!game.ReadUntil(said, timeout))
        return 0;
    const size_t at = game.Output().find(said) + said.size();
    return uint16_t(std::strtoul(game.Output().c_str() + at, nullptr, 10));
}

// One line to the game's debug command listener on this machine, as a
// developer's tool sends it; the answer, empty when there was none in time.
inline std::string SendDebugCommand(uint16_t port, const std::string& line, std::chrono::seconds timeout)
{
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    if (connection < 0)
        return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    const std::string request = line + "\n";
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        write(connection, request.data(), request.size()) == ssize_t(request.size()))
    {
        // The game answers on its next poll and closes the connection.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        pollfd entry{connection, POLLIN, 0};
        char buffer[256];
        while (std::chrono::steady_clock::now() < deadline && poll(&entry, 1, 100) >= 0)
        {
            if (!(entry.revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            answer.append(buffer, size_t(got));
        }
    }
    close(connection);
    return answer;
}
