/*
 * Keeps the ordered listeners of one event and calls them on a raise, with the stored payload for
 * DataEvent and an empty one for BasicEvent. Both remove listeners through the same helper, and
 * both raise from copies.
 */
#include "core/DataEvent.h"

#include <algorithm>
#include <stdexcept>

#include "platform/log/Log.h"

namespace Brimvale {

namespace {

void RemoveLastEqual(std::vector<EventListener>& listeners, const EventListener& listener) {
    auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (found != listeners.rend()) {
        // A reverse iterator's base is one element further on, so it is advanced first to land on
        // the match. Removing A from A, B, A leaves A, B.
        listeners.erase(std::next(found).base());
    }
}

}  // namespace

void ThrowEventPayloadMismatch(const EventKey& key) {
    const std::string message =
        fmt::format("Event {}: the payload is not of the type its handler takes", key.Id());
    platform::log::Error("{}", message);
    throw std::invalid_argument(message);
}

DataEvent::DataEvent(const EventKey& key) : key_(key), id_(key.Id()) {}

void DataEvent::AddEventListener(const EventListener& listener) {
    events_.push_back(listener);
}

void DataEvent::RemoveEventListener(const EventListener& listener) {
    RemoveLastEqual(events_, listener);
}

void DataEvent::Invoke() const {
    // Handlers may add or remove listeners, or set new data, during the raise. The copies keep the
    // loop valid, and a listener removed midway is still called this time.
    const std::vector<EventListener> snapshot = events_;
    const std::any payload = data_;
    const EventKey key = key_;
    for (const EventListener& listener : snapshot) {
        listener.Invoke(payload, key);
    }
}

BasicEvent::BasicEvent(const EventKey& key) : key_(key), id_(key.Id()) {}

void BasicEvent::RemoveLast(const EventListener& listener) {
    RemoveLastEqual(events_, listener);
}

void BasicEvent::Invoke() const {
    const std::vector<EventListener> snapshot = events_;
    const std::any none;
    const EventKey key = key_;
    for (const EventListener& listener : snapshot) {
        listener.Invoke(none, key);
    }
}

}  // namespace Brimvale
