// SmallCallable: a function object for a small lambda, held in place, for paths that make one per call.
#pragma once

#include <new>
#include <type_traits>

// A lambda that captures at most two pointers by value, held in place: making, copying or calling one never
// allocates, so one made per call costs nothing beside the call. What it points to must outlive it.
template <class Signature>
class SmallCallable;

template <class Result, class... Args>
class SmallCallable<Result(Args...)> {
 public:
  // Implicit, so a lambda is passed where a writer is asked for.
  template <class Lambda, class = std::enable_if_t<!std::is_same_v<std::decay_t<Lambda>, SmallCallable>>>
  SmallCallable(Lambda lambda) : mCall(&Call<Lambda>) {
    static_assert(
        sizeof(Lambda) <= sizeof(mState) && alignof(Lambda) <= alignof(void*) && std::is_trivially_copyable_v<Lambda>,
        "capture at most two pointers, by value");
    new (mState) Lambda(lambda);
  }

  Result operator()(Args... args) const { return mCall(mState, args...); }

 private:
  template <class Lambda>
  static Result Call(void const* state, Args... args) {
    return (*std::launder(static_cast<Lambda const*>(state)))(args...);
  }

  alignas(void*) unsigned char mState[2 * sizeof(void*)];
  Result (*mCall)(void const* state, Args... args);
};
