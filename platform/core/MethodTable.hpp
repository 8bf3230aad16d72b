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

    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)()) {
        fns_[name] = [fn](Behaviour& b, const MethodArg&) { (static_cast<T&>(b).*fn)(); };
        return *this;
    }
    template <class T>
    MethodTable& Add(const char* name, void (T::*fn)(int)) {
        fns_[name] = [fn](Behaviour& b, const MethodArg& a) {
            (static_cast<T&>(b).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        };
        return *this;
    }
    // Adds the methods of a base class's table.
    MethodTable& Inherit(const MethodTable& base) {
        for (auto& [k, v] : base.fns_) fns_.emplace(k, v);
        return *this;
    }

    const Fn* Find(std::string_view name) const {
        auto it = fns_.find(std::string(name));
        return it == fns_.end() ? nullptr : &it->second;
    }

    static const MethodTable& Empty() {
        static const MethodTable empty;
        return empty;
    }

private:
    std::unordered_map<std::string, Fn> fns_;
};

}  // namespace engine
