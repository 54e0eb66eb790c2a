// Injection through a class's own injection methods, with parameter types
// deduced from the methods' signatures at compile time.
//
// The methods looked for are named Construct, Initialize, Constructor,
// Inject and BaseConstruct (a base class's own, run before a derived one's), return void and take at least one
// parameter. A method inherited from a base class is found too. When a class hides a base's injection method with one
// of its own, it names the base with `using InjectBase = Base;` and the base's methods run first. Parameters are
// pointers or references to bound types (or std::shared_ptr of them).
//
// Plain objects built by the container use the constructor a class names with
// `using InjectConstructor = engine::di::Args<A*, B&>;` (default constructor
// otherwise).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace engine::di {

class Container;

// Looks the type up in the container and its parents; throws ResolveError.
void* ResolveRaw(Container& container, std::type_index type, std::string_view requester);
// The same, remembered per container under the type's slot while no binding
// changes: a scene of thousands of components asks the same few types again
// and again.
void* ResolveRaw(Container& container, std::type_index type, uint32_t slot, std::string_view requester);
uint32_t NextResolveSlot();
template <class T>
uint32_t ResolveSlotOf() {
  static const uint32_t slot = NextResolveSlot();
  return slot;
}
std::shared_ptr<void> ResolveShared(Container& container, std::type_index type, std::string_view requester);
std::string TypeName(const std::type_info& type);
// TypeName of T, demangled once per type: injection names its requester per object.
template <class T>
const std::string& TypeNameOf() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

template <class... A>
struct Args {};

namespace detail {

template <class P>
using Target = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;

template <class P>
struct IsSharedPtr : std::false_type {};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {};

template <class P>
decltype(auto) ResolveParam(Container& c, std::string_view requester) {
  using Raw = std::remove_cvref_t<P>;
  if constexpr (IsSharedPtr<Raw>::value) {
    using X = typename Raw::element_type;
    return std::static_pointer_cast<X>(ResolveShared(c, typeid(std::remove_cv_t<X>), requester));
  } else if constexpr (std::is_pointer_v<Raw>) {
    using X = Target<Raw>;
    return static_cast<Raw>(ResolveRaw(c, typeid(X), ResolveSlotOf<X>(), requester));
  } else {
    static_assert(std::is_lvalue_reference_v<P>, "injection parameters are pointers, references or shared_ptr");
    using X = std::remove_cv_t<std::remove_reference_t<P>>;
    return *static_cast<X*>(ResolveRaw(c, typeid(X), ResolveSlotOf<X>(), requester));
  }
}

// Only `void Name(params...)` with at least one parameter is an injection
// method; a plain `void Initialize()` or any other shape is left alone.
template <class M>
struct MethodTraits {
  static constexpr bool IsInjection = false;
};
template <class C, class... P>
struct MethodTraits<void (C::*)(P...)> {
  static constexpr bool IsInjection = sizeof...(P) > 0;
  using Class = C;
  static void Call(Container& c, C* obj, void (C::*m)(P...), std::string_view requester) {
    (obj->*m)(ResolveParam<P>(c, requester)...);
  }
};

// Calls T's method pointer when the class that declares it has not been handled
// by the InjectBase chain already.
template <class T, class Done, class M>
void CallIfOwn(Container& c, T* obj, M method, std::string_view requester) {
  if constexpr (MethodTraits<M>::IsInjection) {
    using C = typename MethodTraits<M>::Class;
    if constexpr (std::is_void_v<Done>) {
      MethodTraits<M>::Call(c, static_cast<C*>(obj), method, requester);
    } else if constexpr (!std::is_base_of_v<C, Done>) {
      MethodTraits<M>::Call(c, static_cast<C*>(obj), method, requester);
    }
  }
}

template <class T, class Done>
void InjectOwnMethods(Container& c, T* obj, std::string_view requester) {
  if constexpr (requires { &T::BaseConstruct; }) CallIfOwn<T, Done>(c, obj, &T::BaseConstruct, requester);
  if constexpr (requires { &T::Construct; }) CallIfOwn<T, Done>(c, obj, &T::Construct, requester);
  if constexpr (requires { &T::Initialize; }) CallIfOwn<T, Done>(c, obj, &T::Initialize, requester);
  if constexpr (requires { &T::Constructor; }) CallIfOwn<T, Done>(c, obj, &T::Constructor, requester);
  if constexpr (requires { &T::Inject; }) CallIfOwn<T, Done>(c, obj, &T::Inject, requester);
}

}  // namespace detail

// Whether T (or a base) has an injection method.
template <class T>
inline constexpr bool HasInjectMethods = requires {
  &T::Construct;
}
|| requires { &T::Initialize; }
|| requires { &T::Constructor; }
|| requires { &T::Inject; }
|| requires { &T::BaseConstruct; };

template <class T>
void InjectMembers(Container& c, T* obj) {
  if constexpr (requires { typename T::InjectBase; }) {
    using B = typename T::InjectBase;
    if constexpr (!std::is_same_v<B, T> && std::is_base_of_v<B, T>) {
      InjectMembers<B>(c, static_cast<B*>(obj));
      detail::InjectOwnMethods<T, B>(c, obj, TypeNameOf<T>());
      return;
    }
  }
  if constexpr (HasInjectMethods<T>) detail::InjectOwnMethods<T, void>(c, obj, TypeNameOf<T>());
}

namespace detail {
template <class T, class... P>
T* ConstructWith(Container& c, Args<P...>*) {
  return new T(ResolveParam<P>(c, TypeNameOf<T>())...);
}
}  // namespace detail

// A new T through its declared injection constructor (or its default one).
template <class T>
T* ConstructNew(Container& c) {
  if constexpr (requires { typename T::InjectConstructor; }) {
    return detail::ConstructWith<T>(c, static_cast<typename T::InjectConstructor*>(nullptr));
  } else {
    static_assert(std::is_default_constructible_v<T>,
                  "give the class `using InjectConstructor = engine::di::Args<...>;` or a default constructor");
    return new T();
  }
}

}  // namespace engine::di
