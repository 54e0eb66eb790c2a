// The marker of bus events and the two delivery kinds. An event declares its
// kind by its base: a ValueEvent is copied for each handler (a handler's
// changes reach nobody else), a ReferenceEvent is handed to every handler as
// the same object (changes are seen by later handlers and the publisher).
#pragma once

#include <type_traits>

namespace Events {

struct IEvent {};
struct ValueEvent : IEvent {};
struct ReferenceEvent : IEvent {};

template <class T>
inline constexpr bool IsValueEvent = std::is_base_of_v<ValueEvent, T> && !std::is_base_of_v<ReferenceEvent, T>;
template <class T>
inline constexpr bool IsReferenceEvent = std::is_base_of_v<ReferenceEvent, T> && !std::is_base_of_v<ValueEvent, T>;

// The exact, unqualified event class: lists are kept per exact type.
template <class T>
concept BusEvent = std::is_class_v<T> && std::is_same_v<T, std::remove_cv_t<T>> &&
    (IsValueEvent<T> || IsReferenceEvent<T>);

// What a handler receives: its own copy of a value event, the shared object of
// a reference event.
template <BusEvent T>
using EventArg = std::conditional_t<IsReferenceEvent<T>, T&, T>;

}  // namespace Events
