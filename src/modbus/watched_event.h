// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event handler slot that tells its owner when a handler is assigned or cleared. The
// connection's frame events use it so that the transaction thread copies frames only while
// somebody wants them, without reading a handler another thread may be assigning.

#include <cstddef>
#include <functional>
#include <utility>

namespace modbus {

template <typename THandler> class TWatchedEvent {
public:
  explicit TWatchedEvent(std::function<void()> changed) : changed_(std::move(changed)) {}
  TWatchedEvent(const TWatchedEvent &) = delete;
  TWatchedEvent &operator=(const TWatchedEvent &) = delete;

  TWatchedEvent &operator=(THandler handler) {
    handler_ = std::move(handler);
    changed_();
    return *this;
  }
  TWatchedEvent &operator=(std::nullptr_t) { return *this = THandler(); }

  explicit operator bool() const { return static_cast<bool>(handler_); }
  template <typename... TArgs> void operator()(TArgs &&...args) const {
    handler_(std::forward<TArgs>(args)...);
  }

private:
  THandler handler_;
  std::function<void()> changed_;
};

} // namespace modbus
