#pragma once
// Event keys: a member of one of the game's event enumerations, held as (enumeration, value).
//
// Every event enumeration is an `enum class X : int` followed, in the enumeration's own
// namespace, by
//     BRIMVALE_EVENT_ENUM(X, "Full.Name.X", MemberA, MemberB, ...)
// which names the enumeration for messages and lists its named members; a value no member
// carries is not an event.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brimvale {

// One per event enumeration; its address is the enumeration's identity within a key.
struct EventEnumInfo {
    std::string_view fullName;
};

template <class E, std::size_t N>
struct EventEnumDeclaration {
    std::string_view fullName;
    std::array<E, N> members;
};

template <class E, class... Members>
constexpr EventEnumDeclaration<E, sizeof...(Members)> DeclareEventEnum(std::string_view fullName,
                                                                       Members... members) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int>,
                  "event enumerations are declared as enum class X : int");
    static_assert((std::is_same_v<Members, E> && ...),
                  "BRIMVALE_EVENT_ENUM lists members of its own enumeration only");
    return {fullName, {members...}};
}

// The declaration is found by argument-dependent lookup, so enumerations may live in any
// namespace.
template <class E>
concept EventEnum = std::is_enum_v<E> && requires(E event) {
    BrimvaleEventEnumDeclaration(event);
};

template <EventEnum E>
struct EventEnumTraits {
    static constexpr auto declaration = BrimvaleEventEnumDeclaration(E{});
    static constexpr EventEnumInfo info{declaration.fullName};

    static constexpr std::string_view FullName() { return declaration.fullName; }

    static constexpr bool IsNamed(E event) {
        for (E member : declaration.members) {
            if (member == event) {
                return true;
            }
        }
        return false;
    }
};

class EventKey {
public:
    // Empty for a value that no member of the enumeration carries.
    template <EventEnum E>
    static constexpr std::optional<EventKey> Of(E event) {
        if (!EventEnumTraits<E>::IsNamed(event)) {
            return std::nullopt;
        }
        return EventKey(&EventEnumTraits<E>::info, static_cast<int>(event));
    }

    const EventEnumInfo& Enumeration() const { return *enumeration_; }
    std::string_view EnumerationName() const { return enumeration_->fullName; }
    int Value() const { return value_; }

    // The text form "{0}_{1}": full enumeration name, underscore, decimal value.
    std::string Id() const {
        return std::string(enumeration_->fullName) + "_" + std::to_string(value_);
    }

    friend constexpr bool operator==(const EventKey&, const EventKey&) = default;

private:
    constexpr EventKey(const EventEnumInfo* enumeration, int value)
        : enumeration_(enumeration), value_(value) {}

    const EventEnumInfo* enumeration_;
    int value_;
};

struct EventKeyHash {
    std::size_t operator()(const EventKey& key) const noexcept {
        const std::size_t type = std::hash<const void*>{}(&key.Enumeration());
        return type ^ (static_cast<std::size_t>(static_cast<unsigned>(key.Value())) *
                       static_cast<std::size_t>(0x9E3779B97F4A7C15ull));
    }
};

namespace EventUtils {

// The text id of an event, whether or not a member carries the value.
template <EventEnum E>
std::string GetEnumStringId(E event) {
    return std::string(EventEnumTraits<E>::FullName()) + "_" +
           std::to_string(static_cast<int>(event));
}

}  // namespace EventUtils

}  // namespace Brimvale

// Placed right after the enumeration, in the enumeration's namespace.
#define BRIMVALE_EVENT_ENUM(Enum, FullName, ...)                          \
    constexpr auto BrimvaleEventEnumDeclaration(Enum) {                   \
        using enum Enum;                                                  \
        return ::Brimvale::DeclareEventEnum<Enum>(FullName, __VA_ARGS__); \
    }
