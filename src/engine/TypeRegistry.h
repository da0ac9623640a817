#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Value.h"

namespace snack {

class Component;
class SceneObject;
class TypeRegistry;

// A registration mistake: duplicate or unknown type or member names. The
// message names the type and the member.
class RegistryError : public std::runtime_error {
 public:
  explicit RegistryError(const std::string& what) : std::runtime_error(what) {}
};

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Color,
  Vec2,
  Vec3,
  Enum,
  Object,
  Component,
  Sprite,
  Clip,
  Listeners,
  Array,
};
const char* FieldKindName(FieldKind k);

// `get` and `set` hide the concrete class. Their closures cast the Component back to the
// registering type without a check, so pass only a component of that type or of one derived from
// it.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;  // element kind of an Array
  // Component references: the referenced type's C++ identity and a finder
  // that picks the right component on a scene object (nullptr if absent).
  std::type_index componentType = typeid(void);
  std::function<Component*(SceneObject&)> findComponent;
  std::vector<std::pair<std::string, int32_t>> enumValues;
  std::function<Value(const Component&)> get;
  // Stores a value; false when the value has the wrong shape for the field.
  std::function<bool(Component&, const Value&)> set;

  // Text of an enumeration value, or empty when the number has no name.
  std::string EnumName(int32_t v) const;
  bool EnumValue(std::string_view name, int32_t* out) const;
};

// `call` expects an Arg that already holds the alternative named by `arg`. Nothing is converted:
// an int32_t passed to a float method makes std::get throw std::bad_variant_access.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
  // The type that registered the method. A derived type's index points at the same MethodInfo, so
  // an inherited method still names the base here.
  const struct TypeInfo* owner = nullptr;
};

// Do not copy a filled TypeInfo: the copied indexes would still point at the members of the
// original. Refer to it by pointer or reference, as the registry does.
struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract bases

  bool IsA(const TypeInfo& other) const;
  // Own and inherited members, looked up by name.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // Own and inherited fields, base class fields first.
  std::vector<const FieldInfo*> AllFields() const;
  std::vector<const MethodInfo*> AllMethods() const;

  // A deque, because push_back leaves existing elements where they are; with a vector, growth
  // would leave the index pointers dangling.
  std::deque<FieldInfo> fields;    // own fields, in registration order
  std::deque<MethodInfo> methods;  // own methods

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;
  void Index();
  // Holds own fields only; FindField reaches inherited ones by walking the bases.
  std::unordered_map<std::string, const FieldInfo*> fieldIndex_;
  // Starts with own methods only; Index() adds the inherited ones.
  std::unordered_map<std::string, const MethodInfo*> methodIndex_;
};

// How a C++ member type maps onto a field kind.
template <class U, class = void>
struct FieldTraits;

// The primary template is declared but not defined, so registering a member of a type without a
// specialisation does not compile.
template <>
struct FieldTraits<int32_t> {
  static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Sprite> {
  static constexpr FieldKind kind = FieldKind::Sprite;
};
template <>
struct FieldTraits<AudioClip> {
  static constexpr FieldKind kind = FieldKind::Clip;
};
template <>
struct FieldTraits<Listeners> {
  static constexpr FieldKind kind = FieldKind::Listeners;
};
template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr FieldKind kind = FieldKind::Object;
};
// C must be a complete type here, since is_base_of has to look at its bases; a forward declaration
// is not enough.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr FieldKind kind = FieldKind::Component;
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr FieldKind kind = FieldKind::Enum;
};
// Says only that the field is a list. FieldBy records the kind of X separately in
// FieldInfo::element, so a std::vector<float> has kind Array and element Float.
template <class X>
struct FieldTraits<std::vector<X>> {
  static constexpr FieldKind kind = FieldKind::Array;
};

namespace detail {

// Turns a member into one of the alternatives that Value can hold. Enums and typed component
// references have none of their own and are converted first; arrays recurse element by element.
template <class U>
Value ToValue(const U& u) {
  if constexpr (std::is_enum_v<U>) {
    return Value(static_cast<int32_t>(u));
  } else if constexpr (FieldTraits<U>::kind == FieldKind::Component) {
    // Value knows only Ref<Component>, so the reference is rebuilt from its anchor without its
    // static type.
    return Value(Ref<Component>::FromAnchor(u.anchor()));
  } else if constexpr (FieldTraits<U>::kind == FieldKind::Array) {
    Value::Array arr;
    for (const auto& x : u) arr.push_back(ToValue(x));
    return Value(std::move(arr));
  } else {
    return Value(u);
  }
}

template <class C>
bool ComponentFromValue(const Value& v, Ref<C>& out);

// The reverse of ToValue. It returns false when the Value holds an alternative that does not fit
// U, and the shape checks here come before `out` is written.
template <class U>
bool FromValue(const Value& v, U& out) {
  if constexpr (std::is_enum_v<U>) {
    if (auto* p = std::get_if<int32_t>(&v.v)) {
      out = static_cast<U>(*p);
      return true;
    }
    return false;
  } else if constexpr (FieldTraits<U>::kind == FieldKind::Component) {
    return ComponentFromValue(v, out);
  } else if constexpr (FieldTraits<U>::kind == FieldKind::Array) {
    auto* arr = std::get_if<Value::Array>(&v.v);
    if (!arr) return false;
    // Filled on the side and moved in at the end, so a bad element leaves the old array whole:
    // writing {1, 2, "x"} to a float array fails at the third element and changes nothing. An
    // empty array is valid and clears the field.
    U result;
    result.resize(arr->size());
    for (size_t i = 0; i < arr->size(); ++i)
      if (!FromValue((*arr)[i], result[i])) return false;
    out = std::move(result);
    return true;
  } else if constexpr (std::is_same_v<U, float>) {
    if (auto* p = std::get_if<float>(&v.v)) {
      out = *p;
      return true;
    }
    // Whole numbers are accepted for float fields, so int 2 is stored as 2.0f. The reverse does
    // not hold: an int field refuses 2.0f.
    if (auto* p = std::get_if<int32_t>(&v.v)) {
      out = static_cast<float>(*p);
      return true;
    }
    return false;
  } else {
    if (auto* p = std::get_if<U>(&v.v)) {
      out = *p;
      return true;
    }
    return false;
  }
}

template <class U>
struct ElementOf {
  using type = void;
};
template <class X>
struct ElementOf<std::vector<X>> {
  using type = X;
};

// Gives C for Ref<C>, so that FieldBy can pass the referenced class to SetComponentType.
template <class U>
struct RefTarget {
  using type = void;
};
template <class C>
struct RefTarget<Ref<C>> {
  using type = C;
};

// Picks the argument kind of a callable from its parameter type.
template <class A>
constexpr ArgKind ArgKindFor() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, Ref<SceneObject>> || std::is_same_v<D, SceneObject*>)
    return ArgKind::Object;
  else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, int32_t>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgKind::String;
  else
    static_assert(sizeof(A) == 0, "method arguments are one object, int, float, bool or string");
}

template <class A>
decltype(auto) ArgAs(const Arg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, SceneObject*>)
    return std::get<Ref<SceneObject>>(a).get();
  else if constexpr (std::is_same_v<D, std::string_view>)
    return std::string_view(std::get<std::string>(a));
  else if constexpr (std::is_same_v<D, int>)
    return static_cast<int>(std::get<int32_t>(a));
  else
    return std::get<D>(a);
}

// Reads a lambda's signature from its operator(). That needs exactly one such operator, so a
// generic lambda with `auto` parameters cannot be registered.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)> {
  using Args = std::tuple<A...>;
  static constexpr size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> {
  using Args = std::tuple<A...>;
  static constexpr size_t arity = sizeof...(A);
};

}  // namespace detail

// Lists the fields and methods of one component type. Every component class
// has `static void Describe(TypeBuilder<Self>& b)`, which the registry calls
// once; field defaults are whatever a freshly constructed component holds.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // Declares the registered base type; call it first.
  template <class B>
  TypeBuilder& Base();

  // A data member of T or of one of its bases.
  template <class U, class B>
  requires std::is_base_of_v<B, T> TypeBuilder& Field(const std::string& name, U B::*member) {
    return FieldBy<U>(name, [member](T& t) -> U& { return t.*member; });
  }

  // A field reached through an accessor, for members kept in arrays (the
  // four burner slots are one array, registered as "DonutOne" ... "DonutFour").
  template <class U, class F>
  TypeBuilder& FieldBy(const std::string& name, F access) {
    // U decides the kind, and `access` must return a reference to the live member, because `set`
    // writes straight through it.
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<U>::kind;
    if constexpr (FieldTraits<U>::kind == FieldKind::Array) {
      using X = typename detail::ElementOf<U>::type;
      f.element = FieldTraits<X>::kind;
      // For a list of component references the target type is recorded too, just as for a single
      // reference.
      if constexpr (FieldTraits<X>::kind == FieldKind::Component)
        SetComponentType<typename detail::RefTarget<X>::type>(f);
    }
    if constexpr (FieldTraits<U>::kind == FieldKind::Component)
      SetComponentType<typename detail::RefTarget<U>::type>(f);
    // The accessor takes a T&, so const is cast away to call it; ToValue then only reads. An
    // accessor must therefore not change the component.
    f.get = [access](const Component& c) {
      return detail::ToValue<U>(access(const_cast<T&>(static_cast<const T&>(c))));
    };
    f.set = [access](Component& c, const Value& v) { return detail::FromValue<U>(v, access(static_cast<T&>(c))); };
    return AddField(std::move(f));
  }

  // Use this instead of Field for enums. Field would also give FieldKind::Enum but leave
  // enumValues empty, so EnumName and EnumValue would find nothing.
  template <class E>
  TypeBuilder& Enum(const std::string& name, E T::*member, std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    FieldInfo f;
    f.name = name;
    f.kind = FieldKind::Enum;
    for (auto& [n, e] : names) f.enumValues.emplace_back(n, static_cast<int32_t>(e));
    f.get = [member](const Component& c) { return Value(static_cast<int32_t>(static_cast<const T&>(c).*member)); };
    f.set = [member](Component& c, const Value& v) { return detail::FromValue<E>(v, static_cast<T&>(c).*member); };
    return AddField(std::move(f));
  }

  // A field with its own getter and setter, for state that must react when
  // written (a component's enabled flag).
  template <class U>
  TypeBuilder& Property(const std::string& name, std::function<U(const T&)> getter, std::function<void(T&, U)> setter) {
    // Unlike FieldBy, this records only the kind; `element` and `componentType` keep their
    // defaults.
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<U>::kind;
    f.get = [getter](const Component& c) { return detail::ToValue<U>(getter(static_cast<const T&>(c))); };
    f.set = [setter](Component& c, const Value& v) {
      // Decoded into a local first, so the setter and its side effects run only for a value of the
      // right shape.
      U u{};
      if (!detail::FromValue<U>(v, u)) return false;
      setter(static_cast<T&>(c), u);
      return true;
    };
    return AddField(std::move(f));
  }

  // A member function or a lambda taking (T&) or (T&, arg).
  template <class R, class... A>
  TypeBuilder& Method(const std::string& name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods take at most one argument");
    MethodInfo m;
    m.name = name;
    if constexpr (sizeof...(A) == 0) {
      m.arg = ArgKind::None;
      m.call = [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); };
    } else {
      using A0 = std::tuple_element_t<0, std::tuple<A...>>;
      m.arg = detail::ArgKindFor<A0>();
      m.call = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::ArgAs<A0>(a)); };
    }
    return AddMethod(std::move(m));
  }

  template <class F>
  requires(!std::is_member_function_pointer_v<F>) TypeBuilder& Method(const std::string& name, F fn) {
    using Traits = detail::CallableTraits<F>;
    static_assert(Traits::arity == 1 || Traits::arity == 2, "lambda methods take (T&) or (T&, arg)");
    MethodInfo m;
    m.name = name;
    if constexpr (Traits::arity == 1) {
      m.arg = ArgKind::None;
      m.call = [fn](Component& c, const Arg&) { fn(static_cast<T&>(c)); };
    } else {
      using A1 = std::tuple_element_t<1, typename Traits::Args>;
      m.arg = detail::ArgKindFor<A1>();
      m.call = [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), detail::ArgAs<A1>(a)); };
    }
    return AddMethod(std::move(m));
  }

 private:
  template <class C>
  void SetComponentType(FieldInfo& f);
  TypeBuilder& AddField(FieldInfo f);
  TypeBuilder& AddMethod(MethodInfo m);

  TypeRegistry& registry_;
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  TypeRegistry() = default;
  // A copy's name and type maps would point into the original's `types_`.
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers T under `name` and runs T::Describe. Duplicate type names and
  // duplicate member names throw RegistryError.
  template <class T>
  TypeInfo& Register(const std::string& name) {
    // The info is entered before Describe runs, so a type that refers to itself can already be
    // found.
    TypeInfo& info = Add(name, typeid(T));
    // Abstract types and those without a usable default constructor get no factory; test it before
    // calling, as an empty std::function throws.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(*this, info);
    T::Describe(b);
    // Must follow Describe, which sets the base and adds the methods that take precedence over
    // inherited ones.
    info.Index();
    return info;
  }

  // Returns nullptr for an unknown name, for callers that can carry on without the type.
  const TypeInfo* Find(std::string_view name) const;
  // Throws RegistryError naming the type when it is not registered.
  const TypeInfo& Get(std::string_view name) const;
  const TypeInfo* Of(std::type_index t) const;
  template <class T>
  const TypeInfo& Of() const {
    const TypeInfo* info = Of(typeid(T));
    if (!info) throw RegistryError(std::string("component type ") + typeid(T).name() + " is not registered");
    return *info;
  }
  // In registration order, so a base comes before the types derived from it.
  std::vector<const TypeInfo*> All() const;
  // Registered name of a component-reference field's target type.
  std::string ComponentTypeName(const FieldInfo& f) const;

 private:
  TypeInfo& Add(const std::string& name, std::type_index t);
  std::deque<TypeInfo> types_;
  // std::less<> allows lookup by string_view without building a std::string.
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Throws RegistryError if B is not registered yet. The call comes first because AddField and
// AddMethod see inherited names only through `base`; a member added earlier would not be checked
// against them.
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  info_.base = &registry_.template Of<B>();
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::AddField(FieldInfo f) {
  // FindField also searches the bases, so a derived type cannot reuse an inherited field name.
  if (info_.FindField(f.name) || info_.fieldIndex_.count(f.name))
    throw RegistryError("type " + info_.name + ": duplicate field \"" + f.name + "\"");
  info_.fields.push_back(std::move(f));
  // Indexed after the push, so the pointer refers to the stored element and not to the parameter
  // `f`, which is gone on return.
  info_.fieldIndex_[info_.fields.back().name] = &info_.fields.back();
  return *this;
}

// A derived type cannot register an inherited method name again. It need not do so for a virtual
// function: the base's entry calls through a member pointer, which dispatches to the override.
template <class T>
TypeBuilder<T>& TypeBuilder<T>::AddMethod(MethodInfo m) {
  if (info_.FindMethod(m.name) || info_.methodIndex_.count(m.name))
    throw RegistryError("type " + info_.name + ": duplicate method \"" + m.name + "\"");
  m.owner = &info_;
  info_.methods.push_back(std::move(m));
  info_.methodIndex_[info_.methods.back().name] = &info_.methods.back();
  return *this;
}

}  // namespace snack
