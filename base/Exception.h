#pragma once
#include <stdexcept>
#include <string>

// The program's errors carry the message the user is shown (UTF-16) and the
// name of their kind, which the last-resort report prints.
class Exception : public std::exception {
public:
  explicit Exception(std::u16string message, std::string kind = "Exception");
  const std::u16string& Message() const { return message_; }
  const std::string& Kind() const { return kind_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

private:
  std::u16string message_;
  std::string kind_;
  std::string utf8_;
};

// A text that cannot be read as the value asked for ('abc' as an integer,
// a null variant as a text).
class EConvertError : public Exception {
public:
  explicit EConvertError(std::u16string message) : Exception(std::move(message), "EConvertError") {}
};

// A failed call into the operating system or a COM component, with its code.
class EOSError : public Exception {
public:
  EOSError(std::u16string message, long code, std::string kind = "EOSError")
      : Exception(std::move(message), std::move(kind)), code_(code) {}
  long Code() const { return code_; }

private:
  long code_;
};
