// wss: the runner's client against a TLS WebSocket server of the test whose certificate it signed
// itself. Unless the certificate is trusted (SSL_CERT_FILE names it) the client refuses it, and
// a trusted certificate for another address is refused too.
#include "NetworkFixture.h"
#include "TlsWebSocketServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace secure_web_socket_test
{

using namespace runner;
using namespace nettest;

TEST_F(Network, SecureClientVerifiesCertificateAndAddress)
{
    struct Case
    {
        const char* certifiedIp;
        bool trusted;
        bool connects;
    };
    for (const Case c : {Case{"127.0.0.1", false, false}, Case{"127.0.0.2", true, false},
                         Case{"127.0.0.1", true, true}})
    {
        SCOPED_TRACE(std::string(c.certifiedIp) + (c.trusted ? " trusted" : " untrusted"));
        TlsWebSocketServer server(c.certifiedIp);
        std::unique_ptr<TrustedFile> trust;
        if (c.trusted)
        {
            trust = std::make_unique<TrustedFile>(server.certFile());
        }
        Call("network_set_config", {Real(0), Real(5000)});
        const double client = Call("network_create_socket", {Real(7)});
        testing::internal::CaptureStdout();
        // A ws URL on a wss socket is upgraded to TLS.
        const double r =
            Call("network_connect_raw",
                 {Real(client), Text("ws://127.0.0.1:" + std::to_string(server.port())), Real(0)});
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("is insecure - upgrading to wss://"), std::string::npos) << log;
        if (!c.connects)
        {
            EXPECT_EQ(r, -1);
            EXPECT_NE(log.find("certificate refused"), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(r, 0) << log;
        ASSERT_TRUE(PumpEvents("3", 1));
        EXPECT_EQ(OfType("3")[0].at("bytes"), "secure hello");
        EXPECT_EQ(OfType("3")[0].at("message_type"), "1");
        Call("network_destroy", {Real(client)});
    }
}

}  // namespace secure_web_socket_test
