// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/mqtt_link.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <stdexcept>

namespace fleet {

// Runs the MQTT client on libmosquitto, whose network thread calls the static callbacks below.
// They find their link through the pointer given to mosquitto_new and pass connects, disconnects
// and messages to the owner through Post; log lines and publish acknowledgements are handled on
// the network thread itself. Start launches that thread and Stop ends it after a bounded wait for
// the last messages. Lock guards the stop flag and the message id sets used in that wait. The
// library is initialised through a function-local static, so repeated calls do it once.
void InitMqttLibrary() {
  static const int once = [] {
    mosquitto_lib_init();
    return 0;
  }();
  (void)once;
}

TMqttLink::TMqttLink(const TMqttConfig &config, const std::string &password,
                     std::string willTopic, TPost post, THandlers handlers)
    : Config(config), WillTopic(std::move(willTopic)), Post(std::move(post)),
      Handlers(std::move(handlers)) {
  InitMqttLibrary();
  Client = mosquitto_new(Config.ClientId.c_str(), /*clean_session=*/true, this);
  if (!Client)
    throw std::runtime_error("mqtt: cannot create the client");
  // MQTT 5, for "retain as published": in 3.1.1 a retained message reaching a live subscription
  // loses its retain flag, and a retained command would pass for a fresh press.
  mosquitto_int_option(Client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_connect_callback_set(Client, &TMqttLink::ConnectCb);
  mosquitto_disconnect_callback_set(Client, &TMqttLink::DisconnectCb);
  mosquitto_message_callback_set(Client, &TMqttLink::MessageCb);
  mosquitto_publish_callback_set(Client, &TMqttLink::PublishCb);
  mosquitto_log_callback_set(Client, &TMqttLink::LibraryLogCb);
  static const char offline[] = "offline";
  mosquitto_will_set(Client, WillTopic.c_str(), sizeof offline - 1, offline, 1, true);
  if (!Config.User.empty())
    mosquitto_username_pw_set(Client, Config.User.c_str(),
                              password.empty() ? nullptr : password.c_str());
  if (Config.Tls()) {
    const int rc = mosquitto_tls_set(Client, Config.CaFile.c_str(), nullptr,
                                     Config.CertFile.empty() ? nullptr : Config.CertFile.c_str(),
                                     Config.KeyFile.empty() ? nullptr : Config.KeyFile.c_str(),
                                     nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
      mosquitto_destroy(Client);
      throw std::runtime_error(std::string("mqtt: TLS set-up failed: ") + mosquitto_strerror(rc));
    }
  }
  // 1 s, 2 s, 4 s, 8 s, then every 10 s while the broker is away: a restarted broker gets its
  // retained state back within seconds, and a dead one sees one attempt per 10 s.
  mosquitto_reconnect_delay_set(Client, 1, 10, true);
}

// Stop returns at once if the owner has already called it. The client may be destroyed only after
// the network thread has ended.
TMqttLink::~TMqttLink() {
  Stop(nullptr, std::chrono::milliseconds(0));
  mosquitto_destroy(Client);
}

// Calls the handler directly, not through Post, so it runs on the network thread when a callback
// logs and must cope with that.
void TMqttLink::Log(const std::string &line) const {
  if (Handlers.Log)
    Handlers.Log(line);
}

void TMqttLink::Start() {
  Running = true;
  const int rc = mosquitto_connect_async(Client, Config.Host.c_str(), Config.Port, Config.KeepaliveS);
  if (rc != MOSQ_ERR_SUCCESS)
    AttemptFailed(rc);
  // The network thread retries a failed first connect as it retries a lost one.
  mosquitto_loop_start(Client);
}

bool TMqttLink::Publish(const std::string &topic, const std::string &payload, int qos,
                        bool retain) {
  int mid = 0;
  const bool ok = mosquitto_publish(Client, &mid, topic.c_str(), static_cast<int>(payload.size()),
                                    payload.data(), qos, retain) == MOSQ_ERR_SUCCESS;
  // Ids are recorded only while Stop collects them, so the sets do not grow during normal
  // operation.
  if (ok && qos > 0) {
    std::lock_guard lock(Lock);
    if (Collecting)
      Sent.insert(mid);
  }
  return ok;
}

// Retain-as-published is an MQTT 5 option, so it depends on the protocol version set in the
// constructor. True means the request was accepted for sending, not that the broker granted it.
bool TMqttLink::Subscribe(const std::string &pattern, int qos) {
  return mosquitto_subscribe_v5(Client, nullptr, pattern.c_str(), qos,
                                MQTT_SUB_OPT_RETAIN_AS_PUBLISHED, nullptr) == MOSQ_ERR_SUCCESS;
}

void TMqttLink::Stop(const std::function<void()> &lastMessages, std::chrono::milliseconds wait) {
  {
    // The flag is tested and set under the lock, so only one caller goes through the shutdown.
    std::lock_guard lock(Lock);
    if (Stopped)
      return;
    Stopped = true;
  }
  if (!Running)
    return;
  if (lastMessages && IsConnected) {
    // Collect the message ids of what is published now, so we wait for exactly those.
    {
      // Lock is released again before lastMessages runs, because Publish takes the same
      // non-recursive mutex to record its ids.
      std::lock_guard lock(Lock);
      Collecting = true;
    }
    lastMessages();
    std::unique_lock lock(Lock);
    // Done when each sent id is acknowledged; other ids in Acked do no harm. With Sent {7, 8},
    // Acked {5, 7} keeps waiting and {5, 7, 8} ends the wait, while an empty Sent ends it at once.
    // After a timeout the shutdown goes on all the same.
    Delivered.wait_for(lock, wait, [&] {
      for (int mid : Sent)
        if (!Acked.count(mid))
          return false;
      return true;
    });
    Collecting = false;
  }
  // Disconnect must come first: without force, mosquitto_loop_stop waits for the thread to finish,
  // which it does after a requested disconnect. Lock is already free here, or a PublishCb waiting
  // for it would block that wait.
  mosquitto_disconnect(Client);
  mosquitto_loop_stop(Client, false);
  Running = false;
}

void TMqttLink::ConnectCb(mosquitto *, void *self, int rc) {
  auto *link = static_cast<TMqttLink *>(self);
  if (rc != 0) {
    link->Log(std::string("mqtt: broker refused the connection: ") +
              mosquitto_connack_string(rc));
    return;
  }
  {
    std::lock_guard lock(link->Lock);
    link->FailureSaid = false;
    link->LastFailure.clear();
  }
  link->IsConnected = true;
  link->Log("mqtt: connected to " + link->Config.Host + ":" + std::to_string(link->Config.Port));
  if (link->Handlers.OnConnected)
    link->Post(link->Handlers.OnConnected);
}

void TMqttLink::DisconnectCb(mosquitto *, void *self, int rc) {
  auto *link = static_cast<TMqttLink *>(self);
  const bool was = link->IsConnected.exchange(false);
  if (rc != 0 && was)
    link->Log(std::string("mqtt: connection lost: ") + mosquitto_strerror(rc) + " (reconnecting)");
  if (rc != 0 && !was)
    link->AttemptFailed(rc);
  if (link->Handlers.OnDisconnected)
    link->Post(link->Handlers.OnDisconnected);
}

void TMqttLink::LibraryLogCb(mosquitto *, void *self, int level, const char *text) {
  // The library's own errors carry the reason a TLS handshake failed ("certificate expired",
  // "unknown ca"), which its return codes do not.
  if (!(level & MOSQ_LOG_ERR) || !text)
    return;
  auto *link = static_cast<TMqttLink *>(self);
  std::lock_guard lock(link->Lock);
  link->LibraryError = text;
}

void TMqttLink::AttemptFailed(int rc) {
  // A connect that never got a CONNACK (refused TLS, a broker that hung up) is said once per
  // reason, not at every retry of the reconnect loop.
  std::string reason = mosquitto_strerror(rc);
  {
    std::lock_guard lock(Lock);
    const std::string detail = std::move(LibraryError);
    LibraryError.clear();
    // Once said, only a new reason from the library is worth another line: the return codes
    // of the retries vary without telling more.
    if (FailureSaid && (detail.empty() || detail == LastFailure))
      return;
    FailureSaid = true;
    LastFailure = detail;
    if (!detail.empty())
      reason += " (" + detail + ")";
    else if (!Config.CertFile.empty())
      reason += " (a broker that refuses the client certificate, say for its dates, ends the "
                "connection this way)";
  }
  Log("mqtt: cannot connect to " + Config.Host + ":" + std::to_string(Config.Port) + ": " +
      reason + " (retrying)");
}

void TMqttLink::MessageCb(mosquitto *, void *self, const mosquitto_message *msg) {
  auto *link = static_cast<TMqttLink *>(self);
  if (!link->Handlers.OnMessage)
    return;
  // Topic and payload are copied because libmosquitto frees the message when the callback returns.
  // The posted function holds a plain pointer to the link, so it has to run while the link exists.
  std::string topic(msg->topic);
  std::string payload(static_cast<const char *>(msg->payload),
                      static_cast<std::size_t>(msg->payloadlen));
  const bool retained = msg->retain;
  link->Post([link, topic = std::move(topic), payload = std::move(payload), retained] {
    link->Handlers.OnMessage(topic, payload, retained);
  });
}

void TMqttLink::PublishCb(mosquitto *, void *self, int mid) {
  auto *link = static_cast<TMqttLink *>(self);
  std::lock_guard lock(link->Lock);
  if (link->Collecting) {
    link->Acked.insert(mid);
    link->Delivered.notify_all();
  }
}

} // namespace fleet
