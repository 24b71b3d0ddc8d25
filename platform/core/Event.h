// Multicast events and callback lists. Handlers may add or remove handlers (including
// themselves) while the event is being invoked; a handler whose owner has been destroyed is
// skipped and dropped, so a destroyed listener can never be called.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace eng {

using Subscription = unsigned;

template <class... A>
class Event {
 public:
  // `owner` ties the handler to an object's or component's life; pass nullptr for none.
  Subscription Add(std::function<void(A...)> fn, const Tracked* owner = nullptr) {
    Subscription id = ++nextId;
    handlers.push_back({id, std::make_shared<std::function<void(A...)>>(std::move(fn)), owner ? owner->Life() : nullptr,
                        owner != nullptr});
    return id;
  }
  void Remove(Subscription id) {
    for (auto& h : handlers) {
      if (h.id == id) h.removed = true;
    }
    Compact();
  }
  void Clear() {
    for (auto& h : handlers) h.removed = true;
    Compact();
  }
  // Handlers added during the invoke are not called by it.
  void Invoke(A... args) {
    ++depth;
    size_t n = handlers.size();
    for (size_t i = 0; i < n && i < handlers.size(); ++i) {
      Entry& h = handlers[i];
      if (h.removed) continue;
      if (h.owned && !(h.owner && h.owner->alive)) {
        h.removed = true;
        continue;
      }
      auto fn = h.fn;  // keeps the handler alive if the vector grows or it removes itself
      (*fn)(args...);
    }
    --depth;
    Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& h : handlers) n += (!h.removed && (!h.owned || (h.owner && h.owner->alive))) ? 1 : 0;
    return n;
  }
  void operator()(A... args) { Invoke(args...); }

 private:
  struct Entry {
    Subscription id;
    std::shared_ptr<std::function<void(A...)>> fn;
    std::shared_ptr<LifeToken> owner;
    bool owned;
    bool removed = false;
  };
  void Compact() {
    if (depth > 0) return;
    std::erase_if(handlers, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> handlers;
  Subscription nextId = 0;
  int depth = 0;
};

// The authored, parameterless event a button or trigger fires.
using AuthoredEvent = Event<>;

}  // namespace eng
