#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tolvane {

// Why something failed: the number a message shows the user ("תקלה מ''ס 91") and the words
// that describe it. The number is the system's own (errno) where the system refused, and one
// of the program's where it is the program that gives up.
struct Error {
    int number = 0;
    QString description;

    friend bool operator==(const Error&, const Error&) = default;
};

// A failure the system reported, described in the system's words.
inline Error systemError(int number) {
    return {number, qt_error_string(number)};
}

// What an operation gives: its value, or the Error that kept it from one. A failure travels as
// a value, so that whoever shows it has its number; dropping one unlooked-at is a warning.
// Asking a failed result for its value, or a good one for its error, ends the program.
template <typename T>
class [[nodiscard]] Result {
public:
    // Not explicit: a function returns its value, or its Error, as it is.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    // Moved out by value: no reference into a temporary outlives it.
    T value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    // The value, or fallback when there is none.
    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }

    const Error& error() const { return std::get<1>(state_); }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::variant<T, Error> state_;
};

// An operation that gives nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    const Error& error() const { return error_.value(); }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::optional<Error> error_;
};

}  // namespace tolvane
