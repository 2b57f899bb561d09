// A parameterless callback with an identity: two callbacks are equal when they call the
// same operation on the same object. It holds its object weakly, so a callback whose
// object is gone does nothing.
#pragma once

#include <memory>

#include "platform/engine/Object.h"

namespace ads {

class Callback {
 public:
  Callback() = default;

  /// `Method` of `target`, e.g. Callback::Bind<&AdmobAdsManager::LoadInterstitial>(this).
  template <auto Method, class T>
  static Callback Bind(T* target) {
    Callback c;
    c.target_ = target;
    c.alive_ = static_cast<eng::Object*>(target)->weak_from_this();
    c.call_ = &CallMember<Method, T>;
    return c;
  }
  /// A free function; equal to another of the same function.
  static Callback Of(void (*fn)()) {
    Callback c;
    c.plain_ = fn;
    c.call_ = &CallPlain;
    return c;
  }

  /// Calls it, unless its object has been destroyed.
  void operator()() const {
    if (call_) call_(*this);
  }
  explicit operator bool() const { return call_ != nullptr; }
  bool operator==(const Callback& o) const { return call_ == o.call_ && target_ == o.target_ && plain_ == o.plain_; }

 private:
  template <auto Method, class T>
  static void CallMember(const Callback& c) {
    auto keep = c.alive_.lock();
    if (!keep || keep->IsDestroyed()) return;
    (static_cast<T*>(const_cast<void*>(c.target_))->*Method)();
  }
  static void CallPlain(const Callback& c) { c.plain_(); }

  const void* target_ = nullptr;
  std::weak_ptr<eng::Object> alive_;
  void (*plain_)() = nullptr;
  void (*call_)(const Callback&) = nullptr;
};

}  // namespace ads
