#pragma once
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A static multicast event, declared on the class that raises it:
//   static inline Event<taskType> DoTask;
//   DoTask.Subscribe(this, &PlayerInteractor::TaskListener);   // in OnEnabled
//   DoTask.Unsubscribe(this, &PlayerInteractor::TaskListener); // in OnDisabled
//   DoTask.Invoke(taskType::OpenBox);
// Subscribers run synchronously, in subscription order, over the list as it stood when the
// raise began: a handler may subscribe or unsubscribe anyone, the change counts from the next
// raise. Subscribing twice calls twice; unsubscribing removes the latest matching entry.
// A subscriber whose scene object has been freed is skipped and dropped.
template <class... Args>
class Event {
 public:
  template <class T, class... P>
  void Subscribe(T* owner, void (T::*method)(P...)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too large");
    Entry e{};
    e.owner = owner;
    std::memcpy(e.method, &method, sizeof(method));
    e.thunk = [](const Entry& entry, Args... args) {
      void (T::*m)(P...);
      std::memcpy(&m, entry.method, sizeof(m));
      (static_cast<T*>(entry.owner)->*m)(std::forward<Args>(args)...);
    };
    if constexpr (requires(T* t) { t->Object().LifeToken(); }) {
      e.life = owner->Object().LifeToken();
      e.watched = true;
    }
    auto next = copyLive();
    next->push_back(std::move(e));
    m_entries = std::move(next);
  }

  template <class T, class... P>
  void Unsubscribe(T* owner, void (T::*method)(P...)) {
    if (!m_entries) return;
    MethodBytes bytes{};
    std::memcpy(bytes, &method, sizeof(method));
    const auto& list = *m_entries;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i].owner == owner && std::memcmp(list[i].method, bytes, sizeof(MethodBytes)) == 0) {
        auto next = std::make_shared<std::vector<Entry>>(list);
        next->erase(next->begin() + long(i));
        m_entries = std::move(next);
        return;
      }
    }
  }

  // Removes every subscription of this owner.
  void UnsubscribeAll(const void* owner) {
    if (!m_entries) return;
    auto next = std::make_shared<std::vector<Entry>>(*m_entries);
    std::erase_if(*next, [&](const Entry& e) { return e.owner == owner; });
    m_entries = std::move(next);
  }

  void Invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) {
      if (e.watched && e.life.expired()) continue;
      e.thunk(e, args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  int Count() const { return m_entries ? int(m_entries->size()) : 0; }
  void Clear() { m_entries.reset(); }

 private:
  using MethodBytes = unsigned char[2 * sizeof(void*)];
  struct Entry {
    void* owner = nullptr;
    alignas(void*) MethodBytes method{};
    void (*thunk)(const Entry&, Args...) = nullptr;
    std::weak_ptr<const void> life;
    bool watched = false;
  };

  std::shared_ptr<std::vector<Entry>> copyLive() const {
    auto next = std::make_shared<std::vector<Entry>>();
    if (m_entries)
      for (const Entry& e : *m_entries)
        if (!(e.watched && e.life.expired())) next->push_back(e);
    return next;
  }

  std::shared_ptr<const std::vector<Entry>> m_entries;
};
