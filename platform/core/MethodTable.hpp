#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class Behaviour;

// The optional argument of a message.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

namespace detail {
// A message whose argument does not fit the method: the method still runs, with a default value,
// and one line says which object, class and method, so a wrong sender is found without a crash.
void ReportArgMismatch(const Behaviour& receiver, std::string_view method, const char* wanted, const MethodArg& got);

template <class A>
A ArgAs(const Behaviour& receiver, std::string_view method, const MethodArg& arg) {
    if (const A* value = std::get_if<A>(&arg)) return *value;
    if constexpr (std::is_same_v<A, float>)
        if (const int* whole = std::get_if<int>(&arg)) return static_cast<float>(*whole);
    if constexpr (std::is_same_v<A, int>) ReportArgMismatch(receiver, method, "an int", arg);
    else if constexpr (std::is_same_v<A, float>) ReportArgMismatch(receiver, method, "a float", arg);
    else ReportArgMismatch(receiver, method, "a string", arg);
    return A{};
}
}  // namespace detail

// The methods a behaviour class lets others call by name. Each class builds its own table.
class MethodTable {
public:
    using Fn = std::function<void(Behaviour&, const MethodArg&)>;

    MethodTable() = default;

    template <class T>
    static MethodTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
        MethodTable t;
        for (auto& [name, fn] : methods) t.Add<T>(name, fn);
        return t;
    }

    // An argument sent to a method that takes none is ignored.
    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)()) {
        Put(name, [fn](Behaviour& b, const MethodArg&) { (static_cast<T&>(b).*fn)(); });
        entries_[name].plain = static_cast<Plain>(fn);
        return *this;
    }
    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)(int)) {
        return Put(name, [fn, method = std::string(name)](Behaviour& b, const MethodArg& a) {
            (static_cast<T&>(b).*fn)(detail::ArgAs<int>(b, method, a));
        });
    }
    // An int is taken as a float without complaint.
    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)(float)) {
        return Put(name, [fn, method = std::string(name)](Behaviour& b, const MethodArg& a) {
            (static_cast<T&>(b).*fn)(detail::ArgAs<float>(b, method, a));
        });
    }
    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)(const std::string&)) {
        return Put(name, [fn, method = std::string(name)](Behaviour& b, const MethodArg& a) {
            (static_cast<T&>(b).*fn)(detail::ArgAs<std::string>(b, method, a));
        });
    }
    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)(std::string)) {
        return Put(name, [fn, method = std::string(name)](Behaviour& b, const MethodArg& a) {
            (static_cast<T&>(b).*fn)(detail::ArgAs<std::string>(b, method, a));
        });
    }
    // Adds the methods of a base class's table.
    MethodTable& Inherit(const MethodTable& base) {
        for (auto& [k, v] : base.entries_) entries_.emplace(k, v);
        return *this;
    }

    const Fn* Find(std::string_view name) const {
        auto it = entries_.find(std::string(name));
        return it == entries_.end() ? nullptr : &it->second.fn;
    }

    // A method taking nothing, seen from the base class so that a method registered by a derived
    // class and named through its base still compare equal.
    using Plain = void (Behaviour::*)();

    // The name a method taking nothing was registered under, or null; lets typed calls still
    // cancel by name.
    const std::string* NameOf(Plain method) const {
        for (auto& [name, e] : entries_)
            if (e.plain && e.plain == method) return &name;
        return nullptr;
    }

    static const MethodTable& Empty() {
        static const MethodTable empty;
        return empty;
    }

private:
    struct Entry {
        Fn fn;
        Plain plain = nullptr;  // set for methods taking nothing
    };
    template <class F>
    MethodTable& Put(const char* name, F fn) {
        entries_[name] = Entry{std::move(fn)};
        return *this;
    }

    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
