// The network built-ins (network_create_socket ... network_set_config), registered with the
// networking group at start-up.
#pragma once

namespace runner
{

void InitNetworkingFunctions();

}  // namespace runner
