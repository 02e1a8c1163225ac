// Reliable UDP: datagrams of a socket in reliable mode carry a 12-byte header (CRC-32 of every
// byte after the CRC, kind 0 plain / 1 data / 2 acknowledgement, 3 zero bytes, sequence). The
// receiver checks the CRC, drops duplicates and acknowledges; the sender resends what stays
// unacknowledged. Acknowledgements are acknowledged in turn.
//
// Bounds: datagrams shorter than their header are dropped; a pending datagram is given up after
// kReliableMaxResends resends; a peer whose ring of 255 sequences fills is acknowledged at once.
// Against peers that send from many addresses and ports: at most kReliableMaxPeers peer records
// are kept (the peer heard from longest ago is acknowledged and forgotten to make room; its
// later duplicates are not recognised), at most kReliableMaxPending datagrams wait (the oldest
// is given up), and an acknowledgement counts only from the peer the datagram was sent to.
//
// Thread: main thread under "SocketMutex".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace runner
{

constexpr uint32_t kReliableHeaderSize = 12;
constexpr int kReliableRingSize = 255;
constexpr int kReliableMaxResends = 10;
constexpr int kReliableMaxPeers = 1024;
constexpr int kReliableMaxPending = 4096;
constexpr float kReliableResendInterval = 3.0f;
constexpr float kReliableAckInterval = 1.0f;

// How the layer's datagrams leave: sent as they are (no packet header) on the socket of socketId
// to address:port; the bytes sent or a negative send result. The socket table gives the one the
// runner uses (Network_SendDatagram).
using ReliableSend = int (*)(int32_t socketId, const std::string& address, int32_t port,
                             std::span<const uint8_t> datagram);

// The clock of the timers (microseconds); null restores GetTimeMicroseconds.
void ReliableUDP_SetClock(int64_t (*clock)());

// Checks a received datagram; the payload to hand on, or nothing. Acknowledgements it owes at
// once go out through send.
std::optional<std::span<const uint8_t>> ReliableUDP_Unpack(int32_t socketId,
                                                           std::span<const uint8_t> datagram,
                                                           const std::string& address, int32_t port,
                                                           ReliableSend send);
// Sends payload as a reliable data datagram: payload bytes sent, -4 for a send of 12 bytes or
// fewer, or the negative send result.
int ReliableUDP_Send(int32_t socketId, const char* address, int32_t port,
                     std::span<const uint8_t> payload, ReliableSend send);
// The acknowledgement and resend timers (once per step).
void ReliableUDP_RunTimers(ReliableSend send);
// Forgets every peer and pending datagram.
void ReliableUDP_Reset();
// Datagrams waiting for their acknowledgement.
size_t ReliableUDP_PendingCount();
// Peers whose received sequences are kept.
size_t ReliableUDP_PeerCount();

}  // namespace runner
