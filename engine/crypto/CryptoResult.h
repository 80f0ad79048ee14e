// A value or the reason there is none: what every fallible crypto and file call returns.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// Holds either a T or an error text. Check ok() before value(); error() is empty when ok.
template <class T>
class CryptoResult {
  public:
    static CryptoResult Ok(T value) {
        return CryptoResult(std::in_place_index<0>, std::move(value));
    }
    static CryptoResult Fail(std::string error) {
        return CryptoResult(std::in_place_index<1>, std::move(error));
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_);
    }

  private:
    template <std::size_t I, class U>
    CryptoResult(std::in_place_index_t<I> tag, U&& v) : state_(tag, std::forward<U>(v)) {}
    std::variant<T, std::string> state_;
};

}  // namespace engine
