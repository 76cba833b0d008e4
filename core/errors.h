// The errors that end a call, shared by the whole project: null reference,
// invalid cast, invalid argument (with a message text), a bad format string
// and a member that is not implemented.
#pragma once

#include <stdexcept>
#include <string>

namespace Vestrel::Core {

class NullReferenceException : public std::runtime_error {
public:
    NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object.") {}
    explicit NullReferenceException(const std::string& message) : std::runtime_error(message) {}
};

class InvalidCastException : public std::runtime_error {
public:
    InvalidCastException() : std::runtime_error("Specified cast is not valid.") {}
    explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

// what() is exactly the message text the caller gave.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

// An unsupported numeric format string or a malformed composite format string.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

// A member that exists only to complete an interface and must not be called.
class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Vestrel::Core
