/*
 * Holds either a value of T or an error of E in one std::variant, index 0 for the value and 1 for
 * the error. An error is made by wrapping it with unexpected() and letting it convert. CR_TRY and
 * CR_ASSIGN pass a failing result's error up to the caller's own Expected return type by wrapping
 * it again in Unexpected, so the two error types may differ as long as one converts to the other.
 * The void form keeps a flag beside a default-built error.
 */
#pragma once
// A value or an error, for failures that travel as values.
#include <cassert>
#include <utility>
#include <variant>

namespace cr {

// Marks its contents as an error, so an Expected whose T and E are the same type can still tell a
// value from an error.
template <class E>
struct Unexpected {
  E error;
};

template <class E>
Unexpected<std::decay_t<E>> unexpected(E&& e) {
  return {std::forward<E>(e)};
}

template <class T, class E>
class Expected {
 public:
  // Only for a default-constructible T; the result then holds a value, never an error.
  Expected() requires std::is_default_constructible_v<T> : v_(std::in_place_index<0>) {}
  Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  // Takes any G that E can be built from; for example, unexpected("bad") gives an Unexpected<const
  // char*>, which becomes a std::string error here.
  template <class G>
  Expected(Unexpected<G> u) : v_(std::in_place_index<1>, E(std::move(u.error))) {}

  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  // The assert only checks debug builds; with NDEBUG, std::get throws std::bad_variant_access on
  // the wrong alternative.
  T& value() & { assert(has_value()); return std::get<0>(v_); }
  const T& value() const& { assert(has_value()); return std::get<0>(v_); }
  // The rvalue overloads move the value out, so CR_ASSIGN can take it from its temporary without a
  // copy.
  T&& value() && { assert(has_value()); return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  E& error() & { assert(!has_value()); return std::get<1>(v_); }
  const E& error() const& { assert(!has_value()); return std::get<1>(v_); }
  E&& error() && { assert(!has_value()); return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, E> v_;
};

// Expected<void, E>
template <class E>
class Expected<void, E> {
 public:
  Expected() = default;
  template <class G>
  Expected(Unexpected<G> u) : err_(E(std::move(u.error))), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  void value() const { assert(has_value()); }
  E& error() & { assert(failed_); return err_; }
  const E& error() const& { assert(failed_); return err_; }
  E&& error() && { assert(failed_); return std::move(err_); }

 private:
  // The void form needs a default-constructible E, because err_ exists even on success.
  E err_{};
  bool failed_ = false;
};

}  // namespace cr

// Returns the error of an Expected expression from the enclosing function.
#define CR_TRY(expr)                                        \
  do {                                                      \
    auto&& cr_try_r_ = (expr);                              \
    if (!cr_try_r_) return ::cr::unexpected(std::move(cr_try_r_).error()); \
  } while (0)

#define CR_CONCAT_INNER(a, b) a##b
#define CR_CONCAT(a, b) CR_CONCAT_INNER(a, b)
// CR_ASSIGN(auto x, expr): binds the value or returns the error.
#define CR_ASSIGN(decl, expr) CR_ASSIGN_IMPL(CR_CONCAT(cr_assign_r_, __LINE__), decl, expr)
// Not wrapped in do-while like CR_TRY, because the declared variable must stay in the enclosing
// scope. For the same reason it cannot serve as the sole statement of an if.
#define CR_ASSIGN_IMPL(tmp, decl, expr)                              \
  auto tmp = (expr);                                                 \
  if (!tmp) return ::cr::unexpected(std::move(tmp).error());         \
  decl = std::move(tmp).value()
