// Where exceptions arise. Every C++ throw records the call stack of the
// throwing thread (the frames' addresses only, into a fixed buffer), so that
// code that contains an exception can log where it was thrown rather than
// only its message. Names, files and lines are looked up (Boost.Stacktrace
// over libbacktrace) only when a trace is written out.
//
// Where throws cannot be intercepted (builds without Boost.Stacktrace, such
// as the browser build, and clang's sanitizer builds, whose runtimes own the
// throw), no trace is recorded and the text says so.
#pragma once

#include <string>

namespace platform {

/// The stack where the exception now being handled was thrown, one frame
/// per line, innermost first ("  #0 Fn at file.cpp:12"); call it inside a
/// catch block. A line saying that no trace was recorded otherwise.
std::string CurrentExceptionTrace();

}  // namespace platform
