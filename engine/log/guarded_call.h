// Calls into game code on the engine's behalf (hooks, routine steps and
// conditions, tween callbacks): an exception of any type, derived from
// std::exception or not, is written to the log as an error and goes no
// further, so one faulty callback cannot end a frame.
#pragma once

#include <exception>
#include <string>

#include "engine/log/log_sink.h"

namespace Vestrel::Engine {

// The text of an exception: what() of a std::exception, else "unknown exception".
inline std::string DescribeException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Runs body(); if it throws, writes "Exception in <context()>: <text>" to the
// log and returns false. context is called only when something was thrown.
template <class Context, class Body>
bool CallGuarded(LogSink& log, Context context, Body body) {
    try {
        body();
        return true;
    } catch (...) {
        log.Error("Exception in " + std::string(context()) + ": " + DescribeException(std::current_exception()));
        return false;
    }
}

}  // namespace Vestrel::Engine
