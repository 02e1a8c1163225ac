// wss as a started game meets it: a TLS 1.3 server of the test's own on loopback that sends its
// session tickets after the handshake, as ordinary servers do, and one that sends none. Either
// way the game's client upgrades the connection and receives the server's first message.
#include "HostileGame.h"
#include "TlsWebSocketServer.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <string>

namespace secure_web_socket_game_test
{

using namespace runner;
using hostile::Call;
using runner::test::Real;

TEST(SecureWebSocketGame, AClientReachesATls13ServerThatSendsSessionTickets)
{
    for (const int tickets : {2, 0})
    {
        SCOPED_TRACE(std::to_string(tickets) + " session tickets");
        nettest::TlsWebSocketServer server("127.0.0.1", false, tickets);
        nettest::TrustedFile trust(server.certFile());
        double connected = -1;
        hostile::Scenario scenario;
        scenario.create = [&](VKObjectBase* self) {
            Call("network_set_config", self, {Real(0), Real(5000)});
            const double socket = Call("network_create_socket", self, {Real(7)});
            connected =
                Call("network_connect_raw", self,
                     {Real(socket),
                      hostile::Text("wss://127.0.0.1:" + std::to_string(server.port())), Real(0)});
        };
        scenario.step = [&](VKObjectBase*, int) { return !hostile::EventsOfType("3").empty(); };
        const hostile::Outcome out = hostile::RunHostileGame(scenario);
        EXPECT_EQ(connected, 0) << out.printed;
        EXPECT_FALSE(out.timedOut) << out.printed;
        const std::vector<nettest::Event> data = hostile::EventsOfType("3");
        ASSERT_EQ(data.size(), 1u) << out.printed;
        EXPECT_EQ(data[0].at("bytes"), "secure hello");
        if (tickets > 0)
        {
            EXPECT_EQ(server.version(), TLS1_3_VERSION);
        }
    }
}

}  // namespace secure_web_socket_game_test
