// A callable for the type tables (reflection.h): every field, reference and
// operation of every registered class holds a few small lambdas, most of
// them capturing a member pointer and nothing else. std::function gives each
// lambda type its own table of copy, move, destroy and type-query functions,
// and moving one stored in its small buffer (as a growing vector of fields
// does) calls that type's copy. Here a lambda that is trivially copyable and
// small is kept inline and copied as bytes, so each lambda costs one call
// function and nothing else; any other lambda is kept on the heap and shared
// by the copies, which the tables never tell apart (they build a value once
// and only call it afterwards).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature>
class TableFunction;

/// F can be stored in Self: anything callable as the signature but Self itself,
/// which the copy constructor takes.
template <class F, class Self, class R, class... Args>
concept TableCallable = !std::is_same_v<F, Self> && std::is_invocable_r_v<R, F&, Args...>;

template <class R, class... Args>
class TableFunction<R(Args...)> {
 public:
  TableFunction() noexcept = default;
  TableFunction(std::nullptr_t) noexcept {}

  template <TableCallable<TableFunction, R, Args...> F>
  TableFunction(F f) {
    if constexpr (std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(inline_) && alignof(F) <= alignof(void*)) {
      ::new (static_cast<void*>(inline_)) F(f);
    } else {
      shared_ = std::make_shared<F>(std::move(f));
    }
    call_ = &Call<F>;
  }

  R operator()(Args... args) const { return call_(Target(), std::forward<Args>(args)...); }
  explicit operator bool() const noexcept { return call_ != nullptr; }

 private:
  template <class Stored>
  static R Call(void* target, Args... args) {
    return std::invoke(*std::launder(static_cast<Stored*>(target)), std::forward<Args>(args)...);
  }
  void* Target() const { return shared_ ? shared_.get() : static_cast<void*>(inline_); }

  // Two pointers hold a member function pointer on the usual ABIs.
  alignas(void*) mutable unsigned char inline_[2 * sizeof(void*)] = {};
  R (*call_)(void*, Args...) = nullptr;
  std::shared_ptr<void> shared_;
};

}  // namespace platform
