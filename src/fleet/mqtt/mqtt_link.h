// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The daemon's connection to its MQTT broker (libmosquitto). The client runs its network loop in
// its own thread, reconnects by itself with a growing delay, and hands what happens (connected,
// a message arrived) to the owner through the injected post function, in order. Publishing
// never blocks: while the broker is away a message is dropped (QoS 0) or queued (QoS 1), and
// the owner republishes its retained documents on the next connect.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "fleet/config/daemon_config.h"

struct mosquitto;
struct mosquitto_message;

namespace fleet {

class TMqttLink {
public:
  using TPost = std::function<void(std::function<void()>)>;
  struct THandlers {
    std::function<void()> OnConnected;    // after every (re)connect: subscribe, republish
    std::function<void()> OnDisconnected;
    std::function<void(const std::string &topic, const std::string &payload, bool retained)>
        OnMessage;
    std::function<void(const std::string &line)> Log;
  };

  // `willTopic` gets "offline" (retained, QoS 1) from the broker when the daemon vanishes.
  // Raises std::runtime_error when the client cannot be set up (TLS files, out of memory).
  TMqttLink(const TMqttConfig &config, const std::string &password, std::string willTopic,
            TPost post, THandlers handlers);
  ~TMqttLink();
  TMqttLink(const TMqttLink &) = delete;
  TMqttLink &operator=(const TMqttLink &) = delete;

  // Starts connecting and the network thread; returns at once.
  void Start();
  // Publishes; returns false when the client refused it (not connected for QoS 0, ...).
  bool Publish(const std::string &topic, const std::string &payload, int qos, bool retain);
  bool Subscribe(const std::string &pattern, int qos);
  // Publishes the last messages (QoS 1), waits up to `wait` for the broker to take them, then
  // disconnects and stops the thread. Safe to call once; the destructor calls it without messages.
  void Stop(const std::function<void()> &lastMessages, std::chrono::milliseconds wait);
  bool Connected() const { return IsConnected.load(); }

private:
  static void ConnectCb(mosquitto *, void *self, int rc);
  static void DisconnectCb(mosquitto *, void *self, int rc);
  static void MessageCb(mosquitto *, void *self, const mosquitto_message *msg);
  static void PublishCb(mosquitto *, void *self, int mid);
  static void LibraryLogCb(mosquitto *, void *self, int level, const char *text);
  void AttemptFailed(int rc);
  void Log(const std::string &line) const;

  TMqttConfig Config;
  std::string WillTopic;
  TPost Post;
  THandlers Handlers;
  mosquitto *Client = nullptr;
  std::atomic<bool> IsConnected{false};
  std::atomic<bool> Running{false};
  std::mutex Lock;
  std::condition_variable Delivered;
  // While stopping: the ids of the last messages sent and of those the broker acknowledged
  // (an acknowledgement may come before Publish has returned its id).
  bool Collecting = false;
  std::set<int> Sent;
  std::set<int> Acked;
  bool Stopped = false;
  std::string LibraryError; // the library's last error line, until an attempt uses it
  bool FailureSaid = false; // a failed attempt was logged since the last connect
  std::string LastFailure;  // the library's reason logged with it
};

// Initialises libmosquitto for the process's life (call once from main, before threads).
void InitMqttLibrary();

} // namespace fleet
