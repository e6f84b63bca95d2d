#include "platform/base/exception_trace.h"

// clang links its sanitizers' runtimes into the program, and they define the
// runtime's throw themselves; such builds go without traces.
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef POSEGAME_EXCEPTION_TRACES
#endif
#endif

#if POSEGAME_EXCEPTION_TRACES

#include <dlfcn.h>
#include <execinfo.h>

#include <cstddef>
#include <typeinfo>

#include <boost/stacktrace/frame.hpp>

namespace {

constexpr int kMaxFrames = 48;

struct ThrowTrace {
  void* frames[kMaxFrames];
  int count = 0;
};
thread_local ThrowTrace t_lastThrow;

// backtrace() loads its unwinder on first use, which allocates; done once
// here, so that recording inside a throw never allocates (a bad_alloc must
// still be thrown when memory has run out).
const int kWarmUp = [] {
  void* frame[1];
  return ::backtrace(frame, 1);
}();

using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

}  // namespace

// The C++ runtime's throw, wrapped: record the stack, then throw as before.
extern "C" [[noreturn]] void __cxa_throw(void* exception, std::type_info* type, void (*destroy)(void*)) {
  static const CxaThrow next = reinterpret_cast<CxaThrow>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  t_lastThrow.count = ::backtrace(t_lastThrow.frames, kMaxFrames);
  next(exception, type, destroy);
  __builtin_unreachable();
}

namespace platform {

std::string CurrentExceptionTrace() {
  const ThrowTrace& trace = t_lastThrow;
  if (trace.count <= 1) return "  (no stack trace was recorded for this exception)";
  std::string text;
  // Frame 0 is the wrapper above.
  for (int i = 1; i < trace.count; ++i) {
    boost::stacktrace::frame frame(trace.frames[i]);
    std::string name = frame.name();
    const std::string file = frame.source_file();
    text += "  #" + std::to_string(i - 1) + " " + (name.empty() ? "??" : name);
    if (!file.empty()) text += " at " + file + ":" + std::to_string(frame.source_line());
    if (i + 1 < trace.count) text += "\n";
  }
  return text;
}

}  // namespace platform

#else

namespace platform {

std::string CurrentExceptionTrace() { return "  (stack traces of exceptions are not recorded in this build)"; }

}  // namespace platform

#endif
