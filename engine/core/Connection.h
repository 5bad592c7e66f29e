#pragma once
// Connection: the handle Event::Add returns for one handler in one event. Disconnect removes that handler;
// it is safe at any time, also after the event is gone (the connection reads its event's shared record
// through a weak pointer) and during a raise (the change applies from the next raise).
//
// ScopedConnection disconnects when it dies or is reassigned; it can be moved, not copied. A copy of an
// object holding one (Instantiate of a component) starts with none, since the handler belongs to the
// original.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {

// What a connection sees of its event: removal of one handler by its serial number.
class EventLink {
public:
    virtual ~EventLink() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool IsConnected(std::uint64_t id) const = 0;
};

}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventLink> link, std::uint64_t id) : link(std::move(link)), id(id) {}

    /// Removes the handler from its event; does nothing when it is already gone or the event died.
    void Disconnect() {
        if (auto event = link.lock()) event->Disconnect(id);
        link.reset();
    }

    /// Whether the handler is still in a live event.
    bool Connected() const {
        auto event = link.lock();
        return event && event->IsConnected(id);
    }

    explicit operator bool() const { return Connected(); }

private:
    std::weak_ptr<detail::EventLink> link;
    std::uint64_t id = 0;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection(std::move(connection)) {}
    ScopedConnection(const ScopedConnection&) {}
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : connection(std::exchange(other.connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection.Disconnect();
            connection = std::exchange(other.connection, {});
        }
        return *this;
    }
    ~ScopedConnection() { connection.Disconnect(); }

    /// Disconnects the held handler now.
    void Disconnect() { connection.Disconnect(); }
    bool Connected() const { return connection.Connected(); }
    explicit operator bool() const { return Connected(); }

private:
    Connection connection;
};

}  // namespace engine
