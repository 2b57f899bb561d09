// A multicast event of parameterless callbacks, updated lock-free: subscribe and
// unsubscribe read the current list, build a new immutable one and install it with a
// compare-and-swap, retrying with the list found when another update won. Replaced lists
// are freed once no reader can still hold them (a count of readers in progress).
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace ads {

template <class C>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  /// Takes `other`'s subscriptions in place of its own (a fresh launch assigns an empty one).
  Event& operator=(Event&& other) {
    const std::vector<C> items = other.Subscriptions();
    Update([&](const List* old, List** fresh) {
      *fresh = items.empty() ? nullptr : new List{items, nullptr};
      return old != nullptr || !items.empty();
    });
    return *this;
  }
  ~Event() {
    delete head_.load();
    FreeChain(retired_.load());
  }

  /// Appends `cb`.
  void Subscribe(const C& cb) {
    Update([&](const List* old, List** fresh) {
      *fresh = new List{old ? old->items : std::vector<C>{}, nullptr};
      (*fresh)->items.push_back(cb);
      return true;
    });
  }
  /// Removes the last entry equal to `cb`; a callback not in the list changes nothing.
  void Unsubscribe(const C& cb) {
    Update([&](const List* old, List** fresh) {
      if (!old) return false;
      for (size_t i = old->items.size(); i-- > 0;) {
        if (!(old->items[i] == cb)) continue;
        std::vector<C> rest = old->items;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        *fresh = rest.empty() ? nullptr : new List{std::move(rest), nullptr};
        return true;
      }
      return false;
    });
  }
  Event& operator+=(const C& cb) {
    Subscribe(cb);
    return *this;
  }
  Event& operator-=(const C& cb) {
    Unsubscribe(cb);
    return *this;
  }

  bool HasSubscriptions() const { return head_.load() != nullptr; }
  std::vector<C> Subscriptions() const {
    Reading r(*this);
    const List* l = head_.load();
    return l ? l->items : std::vector<C>{};
  }
  size_t count() const { return Subscriptions().size(); }

  /// Calls every subscription of the moment, in subscription order. A callback may
  /// subscribe or unsubscribe meanwhile; that changes the next invocation.
  void Invoke() const {
    for (const C& cb : Subscriptions()) cb();
  }

  /// Back to no subscriptions (a fresh launch, in tests).
  void Reset() {
    Update([](const List* old, List** fresh) {
      *fresh = nullptr;
      return old != nullptr;
    });
  }

 private:
  struct List {
    std::vector<C> items;
    List* nextRetired;
  };
  struct Reading {
    explicit Reading(const Event& e) : e(e) { e.readers_.fetch_add(1); }
    ~Reading() { e.readers_.fetch_sub(1); }
    const Event& e;
  };

  template <class Build>
  void Update(Build build) {
    {
      Reading r(*this);  // `old` cannot be freed while it is read
      List* old = head_.load();
      for (;;) {
        List* fresh = nullptr;
        if (!build(old, &fresh)) return;
        if (head_.compare_exchange_weak(old, fresh)) {
          Retire(old);
          break;
        }
        delete fresh;
      }
    }
    Reclaim();
  }

  void Retire(List* l) {
    if (!l) return;
    l->nextRetired = retired_.load();
    while (!retired_.compare_exchange_weak(l->nextRetired, l)) {
    }
  }

  // Lists in the batch left the head before it was taken, so a reader that starts now
  // cannot find them; with no reader in progress none can hold them.
  void Reclaim() {
    List* batch = retired_.exchange(nullptr);
    if (!batch) return;
    if (readers_.load() == 0) return FreeChain(batch);
    List* tail = batch;
    while (tail->nextRetired) tail = tail->nextRetired;
    tail->nextRetired = retired_.load();
    while (!retired_.compare_exchange_weak(tail->nextRetired, batch)) {
    }
  }

  static void FreeChain(List* l) {
    while (l) {
      List* next = l->nextRetired;
      delete l;
      l = next;
    }
  }

  std::atomic<List*> head_{nullptr};  ///< nullptr: no subscriptions
  std::atomic<List*> retired_{nullptr};
  mutable std::atomic<int> readers_{0};
};

}  // namespace ads
