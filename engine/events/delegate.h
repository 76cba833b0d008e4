// A multicast callback in the manner of a .NET delegate: a value holding an
// ordered list of handlers that may be empty. Copies share their handlers;
// adding or removing builds a new list, so a handler that changes the
// callback while it is raised does not disturb the raise in progress.
//
//   Delegate<> onDone = [] { ... };   // one handler
//   onDone += other;                  // append other's handlers
//   onDone -= other;                  // remove the last run of other's handlers
//   if (onDone) onDone();             // raise: check for empty first
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vestrel::Engine {

namespace Detail {
std::uint64_t NextDelegateHandlerId();
}

template <class... Args>
class Delegate {
public:
    using Handler = std::function<void(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    template <class F>
        requires(std::invocable<F&, Args...> && !std::same_as<std::decay_t<F>, Delegate> &&
                 !std::same_as<std::decay_t<F>, std::nullptr_t>)
    Delegate(F handler) {
        auto list = std::make_shared<List>();
        list->push_back({Detail::NextDelegateHandlerId(), Handler(std::move(handler))});
        _handlers = std::move(list);
    }

    bool IsEmpty() const { return !_handlers || _handlers->empty(); }
    explicit operator bool() const { return !IsEmpty(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }
    void Clear() { _handlers.reset(); }

    Delegate& operator+=(const Delegate& other) {
        if (other.IsEmpty()) return *this;
        auto list = _handlers ? std::make_shared<List>(*_handlers) : std::make_shared<List>();
        list->insert(list->end(), other._handlers->begin(), other._handlers->end());
        _handlers = std::move(list);
        return *this;
    }

    // Removes the last occurrence of other's handlers as one contiguous run.
    Delegate& operator-=(const Delegate& other) {
        if (IsEmpty() || other.IsEmpty()) return *this;
        const List& mine = *_handlers;
        const List& theirs = *other._handlers;
        if (theirs.size() > mine.size()) return *this;
        for (std::size_t start = mine.size() - theirs.size() + 1; start-- > 0;) {
            bool match = std::equal(theirs.begin(), theirs.end(), mine.begin() + static_cast<std::ptrdiff_t>(start),
                                    [](const Entry& a, const Entry& b) { return a.id == b.id; });
            if (!match) continue;
            auto list = std::make_shared<List>(mine);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(start),
                        list->begin() + static_cast<std::ptrdiff_t>(start + theirs.size()));
            if (list->empty()) {
                _handlers.reset();
            } else {
                _handlers = std::move(list);
            }
            break;
        }
        return *this;
    }

    friend Delegate operator+(Delegate a, const Delegate& b) { return a += b; }
    friend Delegate operator-(Delegate a, const Delegate& b) { return a -= b; }

    // Calls every handler in order; an empty delegate does nothing.
    void Invoke(Args... args) const {
        if (IsEmpty()) return;
        auto handlers = _handlers;  // keep the list alive while it runs
        for (const Entry& entry : *handlers) entry.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Same handlers in the same order.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.Count() != b.Count()) return false;
        if (a.IsEmpty()) return true;
        return std::equal(a._handlers->begin(), a._handlers->end(), b._handlers->begin(),
                          [](const Entry& x, const Entry& y) { return x.id == y.id; });
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> _handlers;
};

}  // namespace Vestrel::Engine
