// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gateway's TCP side: a listener thread that accepts up to MaxClients Modbus TCP clients
// (only from allowed_clients when that list is set), cuts their streams into requests, hands
// each to the owner through the post function, and sends back the responses the owner gives
// it. An idle client is dropped after IdleTimeoutS; a client that breaks the framing at once.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fleet/config/daemon_config.h"
#include "fleet/gateway/mbap_gateway.h"

namespace fleet {

class TGatewayServer {
public:
  using TPost = std::function<void(std::function<void()>)>;
  // Thread-safe; does nothing once the client is gone.
  using TRespond = std::function<void(const TBytes &frame)>;
  // Runs on the owner's thread.
  using TOnRequest = std::function<void(const TMbapRequest &request, TRespond respond)>;
  using TLog = std::function<void(const std::string &)>;

  // Binds and starts the thread. Raises std::runtime_error when the address cannot be bound.
  TGatewayServer(const TGatewayConfig &config, TPost post, TOnRequest onRequest, TLog log);
  ~TGatewayServer();
  TGatewayServer(const TGatewayServer &) = delete;
  TGatewayServer &operator=(const TGatewayServer &) = delete;

  int Port() const { return BoundPort; }

  struct TShared; // the outbox, shared with the responders

private:
  void Loop();

  TGatewayConfig Config;
  TPost Post;
  TOnRequest OnRequest;
  TLog Log;
  int Listener = -1;
  int BoundPort = 0;
  std::shared_ptr<TShared> Shared;
  std::thread Thread;
};

} // namespace fleet
