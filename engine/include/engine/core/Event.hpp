#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback list: the value of every hub slot, game event and component event.
//
// The list is ordered. Each handler carries an identity (target object + method, or target +
// caller-chosen tag, or none for anonymous handlers) used by Remove:
//   Add     appends a handler (the same handler added twice runs twice);
//   Remove  drops the LAST handler with the same identity; an absent handler changes nothing;
//   Assign  replaces the whole list with exactly one handler;
//   Invoke  calls every handler in list order with the same arguments; for a non-void result it
//           returns the last handler's result, and R{} when the list is empty.
// An empty list is the unset state; there is no separate "null".
//
// Handlers may add, remove, assign or clear the list they are being invoked from: the list is a
// vector shared by pointer; a running Invoke holds it, and a change made meanwhile goes to a copy,
// so an Invoke calls exactly the handlers present when it started. Outside an Invoke a change is
// made in place (no copy, and no allocation once the vector has grown). Invoke never allocates,
// nor does adding a member function handler beyond the list's own growth.
//
// An empty std::function is "no handler": Add ignores it and Assign clears the list, the way a
// null callback is skipped elsewhere in the game.
//
// Main thread only; no locking.
template <typename Sig>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
  static_assert(std::is_void_v<R> ||
                    (!std::is_reference_v<R> && std::is_default_constructible_v<R>),
                "an Event result must be void or a default-constructible value type");

 public:
  using Result = R;
  using Function = std::function<R(Args...)>;

  Event() = default;

  // Member function handlers: identity is (target, method), compared bytewise. The class is
  // deduced from the method, so a derived object with an inherited method works.
  template <typename T>
  void Add(std::type_identity_t<T>* target, R (T::*method)(Args...)) {
    Append(MethodHandler(target, method));
  }
  template <typename T>
  void Add(const std::type_identity_t<T>* target, R (T::*method)(Args...) const) {
    Append(MethodHandler(target, method));
  }
  // A callable with an explicit identity: `tag` distinguishes handlers of the same target (a
  // unique id, an enum value, the address of a static...).
  void Add(const void* target, std::uintptr_t tag, Function function) {
    Append(TagHandler(target, tag, std::move(function)));
  }
  // An anonymous handler; only Assign or Clear take it out again.
  void Add(Function function) { Append(Handler{Key{}, std::move(function)}); }

  template <typename T>
  void Remove(std::type_identity_t<T>* target, R (T::*method)(Args...)) {
    RemoveLast(MethodKey(target, method));
  }
  template <typename T>
  void Remove(const std::type_identity_t<T>* target, R (T::*method)(Args...) const) {
    RemoveLast(MethodKey(target, method));
  }
  void Remove(const void* target, std::uintptr_t tag) { RemoveLast(TagKey(target, tag)); }

  template <typename T>
  void Assign(std::type_identity_t<T>* target, R (T::*method)(Args...)) {
    Replace(MethodHandler(target, method));
  }
  template <typename T>
  void Assign(const std::type_identity_t<T>* target, R (T::*method)(Args...) const) {
    Replace(MethodHandler(target, method));
  }
  void Assign(const void* target, std::uintptr_t tag, Function function) {
    Replace(TagHandler(target, tag, std::move(function)));
  }
  void Assign(Function function) { Replace(Handler{Key{}, std::move(function)}); }

  // Calls the handlers present at the start of the call, in order. Arguments are passed to each
  // handler as lvalues, so every handler sees the same values.
  R Invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    if constexpr (std::is_void_v<R>) {
      if (!snapshot) return;
      for (const Handler& handler : *snapshot) handler.Call(args...);
    } else {
      if (!snapshot || snapshot->empty()) return R{};
      const std::size_t last = snapshot->size() - 1;
      for (std::size_t i = 0; i < last; ++i) (*snapshot)[i].Call(args...);
      return (*snapshot)[last].Call(args...);
    }
  }

  void Clear() { handlers_.reset(); }
  bool Empty() const { return Count() == 0; }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

 private:
  // Large enough for a member function pointer under every common ABI (two words on Itanium,
  // up to three words plus padding under MSVC's virtual inheritance model).
  static constexpr std::size_t kMethodBytes = 4 * sizeof(void*);

  enum class KeyKind : std::uint8_t { Anonymous, Method, Tag };

  struct Key {
    KeyKind kind = KeyKind::Anonymous;
    const void* target = nullptr;
    std::array<unsigned char, kMethodBytes> method{};

    bool Matches(const Key& other) const {
      return kind != KeyKind::Anonymous && kind == other.kind && target == other.target &&
             method == other.method;
    }
  };

  struct Handler {
    Key key;
    Function function;  // empty for member function handlers, which call through `thunk`
    R (*thunk)(const Key&, Args&...) = nullptr;

    R Call(Args&... args) const {
      return thunk != nullptr ? thunk(key, args...) : function(args...);
    }
  };

  using List = std::vector<Handler>;

  template <typename P>
  static Key MethodKey(const void* target, P method) {
    static_assert(sizeof(P) <= kMethodBytes, "member function pointer larger than expected");
    assert(target != nullptr && method != nullptr);
    Key key;
    key.kind = KeyKind::Method;
    key.target = target;
    std::memcpy(key.method.data(), &method, sizeof(P));
    return key;
  }

  static Key TagKey(const void* target, std::uintptr_t tag) {
    Key key;
    key.kind = KeyKind::Tag;
    key.target = target;
    std::memcpy(key.method.data(), &tag, sizeof(tag));
    return key;
  }

  // The target and method live in the key; the thunk reads them back, so the handler copies
  // as plain bytes (a std::function of the pair would not fit its inline buffer).
  template <typename T, typename P>
  static Handler MethodHandler(T* target, P method) {
    Handler handler{MethodKey(target, method), Function{}};
    handler.thunk = [](const Key& key, Args&... args) -> R {
      P m;
      std::memcpy(&m, key.method.data(), sizeof(P));
      T* t = static_cast<T*>(const_cast<void*>(key.target));
      return (t->*m)(args...);
    };
    return handler;
  }

  static Handler TagHandler(const void* target, std::uintptr_t tag, Function function) {
    return Handler{TagKey(target, tag), std::move(function)};
  }

  // The list to change: the current one when no Invoke holds it, else a fresh copy.
  List& Writable() {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
  }

  void Append(Handler handler) {
    if (!handler.function && handler.thunk == nullptr) return;
    Writable().push_back(std::move(handler));
  }

  void RemoveLast(const Key& key) {
    if (!handlers_) return;
    const List& current = *handlers_;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (!current[i].key.Matches(key)) continue;
      List& list = Writable();
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

  void Replace(Handler handler) {
    if (!handler.function && handler.thunk == nullptr) {
      handlers_.reset();
      return;
    }
    List& list = Writable();
    list.clear();
    list.push_back(std::move(handler));
  }

  // Null or an empty list means no handler. A list an Invoke holds (use count above one) is never
  // changed; Writable copies it instead.
  std::shared_ptr<List> handlers_;
};

}  // namespace engine
