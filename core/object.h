// An untyped, boxed value: what C#-style Equals(object) and CompareTo(object)
// receive. An empty Object is the null reference.
#pragma once

#include <any>
#include <utility>

#include "core/errors.h"

namespace Vestrel::Core {

class Object {
public:
    Object() = default;  // the null reference

    template <class T>
    static Object Box(T value) {
        Object boxed;
        boxed.value_ = std::move(value);
        return boxed;
    }

    bool IsNull() const noexcept { return !value_.has_value(); }

    // True when the boxed value's run-time type is exactly T.
    template <class T>
    bool Is() const noexcept { return std::any_cast<T>(&value_) != nullptr; }

    // The boxed T, or nullptr when empty or of another type.
    template <class T>
    const T* TryUnbox() const noexcept { return std::any_cast<T>(&value_); }

    // The boxed T: NullReferenceException when empty, InvalidCastException
    // when the boxed value is of another type.
    template <class T>
    const T& Unbox() const {
        if (IsNull()) throw NullReferenceException();
        if (const T* value = TryUnbox<T>()) return *value;
        throw InvalidCastException();
    }

private:
    std::any value_;
};

}  // namespace Vestrel::Core
