#pragma once
// The record behind one event key: its listeners and the payload of its latest raise.

#include <any>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/EventKey.h"

namespace Brimvale {

namespace detail {

template <class C, bool IsConst, class... Args>
struct HandlerShape {
    static constexpr bool valid = sizeof...(Args) <= 1;
    static constexpr bool isConst = IsConst;
    static constexpr std::size_t arity = sizeof...(Args);
    using Class = C;
    using Parameters = std::tuple<Args...>;
};

template <class M>
struct HandlerTraits {
    static constexpr bool valid = false;
};
template <class C, class... Args>
struct HandlerTraits<void (C::*)(Args...)> : HandlerShape<C, false, Args...> {};
template <class C, class... Args>
struct HandlerTraits<void (C::*)(Args...) const> : HandlerShape<C, true, Args...> {};
template <class C, class... Args>
struct HandlerTraits<void (C::*)(Args...) noexcept> : HandlerShape<C, false, Args...> {};
template <class C, class... Args>
struct HandlerTraits<void (C::*)(Args...) const noexcept> : HandlerShape<C, true, Args...> {};

// A handler reads its payload by value or by const reference.
template <class Parameter>
inline constexpr bool kReadsPayload =
    std::is_same_v<Parameter, std::remove_cvref_t<Parameter>> ||
    std::is_same_v<Parameter, const std::remove_cvref_t<Parameter>&>;

template <class C, class M>
inline constexpr char kHandlerTag = 0;

}  // namespace detail

// Logs an error naming the event and throws std::invalid_argument.
[[noreturn]] void ThrowEventPayloadMismatch(const EventKey& key);

// A receiver bound to one of its member functions. Two listeners are equal when the receiver
// and the member function are equal.
class EventListener {
public:
    // `method` is `void H()`, `void H(const std::any&)`, `void H(T)` or `void H(const T&)`,
    // const or not; a typed handler receives the payload as T.
    template <class R, class M>
    static EventListener Bind(R* receiver, M method) {
        using Traits = detail::HandlerTraits<M>;
        static_assert(Traits::valid,
                      "an event handler is a member function returning void that takes no "
                      "argument or one payload argument");
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, std::remove_const_t<R>>,
                      "the receiver has no such member function");
        static_assert(Traits::isConst || !std::is_const_v<R>,
                      "a const receiver takes const handlers only");
        if constexpr (Traits::arity == 1) {
            static_assert(
                detail::kReadsPayload<std::tuple_element_t<0, typename Traits::Parameters>>,
                "a handler takes its payload by value or by const reference");
        }
        static_assert(sizeof(M) <= kMethodSize, "member function pointer larger than expected");

        EventListener listener;
        // Held as the declaring class so that a derived pointer and a base pointer to the same
        // object are one receiver.
        const C* target = receiver;
        listener.receiver_ = const_cast<C*>(target);
        std::memcpy(listener.method_, &method, sizeof(M));
        listener.handlerType_ = &detail::kHandlerTag<C, M>;
        listener.invoke_ = &Call<C, M>;
        return listener;
    }

    const void* Receiver() const { return receiver_; }

    void Invoke(const std::any& payload, const EventKey& key) const {
        invoke_(*this, payload, key);
    }

    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a.receiver_ == b.receiver_ && a.handlerType_ == b.handlerType_ &&
               std::memcmp(a.method_, b.method_, kMethodSize) == 0;
    }

private:
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);
    using Invoker = void (*)(const EventListener&, const std::any&, const EventKey&);

    EventListener() = default;

    template <class C, class M>
    static void Call(const EventListener& self, const std::any& payload, const EventKey& key) {
        using Traits = detail::HandlerTraits<M>;
        using Target = std::conditional_t<Traits::isConst, const C, C>;
        M method;
        std::memcpy(&method, self.method_, sizeof(M));
        Target* receiver = static_cast<C*>(self.receiver_);
        if constexpr (Traits::arity == 0) {
            (receiver->*method)();
        } else {
            using Payload =
                std::remove_cvref_t<std::tuple_element_t<0, typename Traits::Parameters>>;
            if constexpr (std::is_same_v<Payload, std::any>) {
                (receiver->*method)(payload);
            } else {
                const Payload* value = std::any_cast<Payload>(&payload);
                if (value == nullptr) {
                    ThrowEventPayloadMismatch(key);
                }
                (receiver->*method)(*value);
            }
        }
    }

    void* receiver_ = nullptr;
    alignas(void*) unsigned char method_[kMethodSize] = {};
    const void* handlerType_ = nullptr;
    Invoker invoke_ = nullptr;
};

static_assert(std::is_trivially_copyable_v<EventListener>);

class DataEvent {
public:
    explicit DataEvent(const EventKey& key);

    const EventKey& Key() const { return key_; }
    const std::string& Id() const { return id_; }
    const std::any& Data() const { return data_; }
    void SetData(const std::any& data) { data_ = data; }
    const std::vector<EventListener>& Listeners() const { return events_; }

    void AddEventListener(const EventListener& listener);
    // Removes the last registration equal to the listener, if any.
    void RemoveEventListener(const EventListener& listener);

    template <class R, class M>
    void AddEventListener(R* receiver, M method) {
        AddEventListener(EventListener::Bind(receiver, method));
    }
    template <class R, class M>
    void RemoveEventListener(R* receiver, M method) {
        RemoveEventListener(EventListener::Bind(receiver, method));
    }

    // Calls the listeners present now, in order, with the stored Data.
    void Invoke() const;

private:
    EventKey key_;
    std::string id_;
    std::any data_;
    std::vector<EventListener> events_;
};

// The payload-free form of the record.
class BasicEvent {
public:
    explicit BasicEvent(const EventKey& key);

    const EventKey& Key() const { return key_; }
    const std::string& Id() const { return id_; }
    std::size_t ListenerCount() const { return events_.size(); }

    template <class R, class M>
    void AddEventListener(R* receiver, M method) {
        static_assert(detail::HandlerTraits<M>::arity == 0,
                      "basic event handlers take no argument");
        events_.push_back(EventListener::Bind(receiver, method));
    }
    template <class R, class M>
    void RemoveEventListener(R* receiver, M method) {
        static_assert(detail::HandlerTraits<M>::arity == 0,
                      "basic event handlers take no argument");
        RemoveLast(EventListener::Bind(receiver, method));
    }

    void Invoke() const;

private:
    void RemoveLast(const EventListener& listener);

    EventKey key_;
    std::string id_;
    std::vector<EventListener> events_;
};

}  // namespace Brimvale
