// Base of everything that lives in a scene (objects and components), and Ref<T>,
// the weak reference game code holds so a destroyed object reads as empty.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  /// True once Destroy has been carried out (end of frame); such an object reads as empty.
  bool IsDestroyed() const { return destroyed_; }

 protected:
  friend class Engine;
  std::string name_;
  bool destroyed_ = false;
};

/// A weak reference to a scene object or component. Empty when never set, when the
/// target was destroyed, or when its scene was unloaded; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { *this = target; }
  Ref& operator=(T* target) {
    if (target)
      ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(target)->shared_from_this());
    else
      ptr_.reset();
    return *this;
  }

  T* get() const {
    auto locked = ptr_.lock();
    if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) return nullptr;
    return locked.get();  // the engine keeps it alive until the end of the frame at least
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace eng
