// Exception hierarchy modelled on the .NET one, so that game code and tests can catch
// and compare errors by kind and by message.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace engine {

// Root of all engine errors. Message() is what the thrower gave (argument errors add a
// parameter suffix); RawMessage() is always the thrower's text unchanged.
class Exception : public std::exception {
public:
    Exception();
    // Explicit, so that a plain string never turns into an error object by implicit conversion.
    explicit Exception(std::string message);
    ~Exception() override;

    const std::string& Message() const { return message_; }
    const std::string& RawMessage() const { return rawMessage_; }
    // The pointer refers to the buffer of message_, so it is valid only while this object lives
    // and its composed message is not replaced. Handing out the stored text needs no allocation,
    // which lets the method be noexcept.
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    // Lets derived kinds change the composed message after construction.
    void SetComposedMessage(std::string composed) { message_ = std::move(composed); }

private:
    // Must stay declared before message_. Members are initialised in declaration order, and the
    // constructor copies its argument into this one before moving it into the other; reversed,
    // this would copy a moved-from string.
    std::string rawMessage_;
    std::string message_;
};

// Every kind below derives from this one, directly or through another, so one handler for it
// catches them all. It must come after the handlers for narrower kinds, because the first matching
// handler wins.
class SystemException : public Exception {
public:
    SystemException();
    explicit SystemException(std::string message);
};

// A handler for this kind also receives the null and out-of-range argument errors.
class ArgumentException : public SystemException {
public:
    ArgumentException();
    // With one string the parameter name is empty and the shown text equals the raw text.
    explicit ArgumentException(std::string message, std::string paramName = "");
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    ArgumentNullException();
    explicit ArgumentNullException(std::string paramName);
    ArgumentNullException(std::string paramName, std::string message);
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException();
    explicit ArgumentOutOfRangeException(std::string paramName);
    // The order is name, then message, the reverse of ArgumentException. Both are strings, so
    // swapped arguments compile and merely produce a misleading text.
    ArgumentOutOfRangeException(std::string paramName, std::string message);
};

// Common base of overflow and division by zero, so both can be caught together.
class ArithmeticException : public SystemException {
public:
    ArithmeticException();
    explicit ArithmeticException(std::string message);
};

class OverflowException : public ArithmeticException {
public:
    OverflowException();
    explicit OverflowException(std::string message);
};

class DivideByZeroException : public ArithmeticException {
public:
    DivideByZeroException();
    explicit DivideByZeroException(std::string message);
};

class InvalidOperationException : public SystemException {
public:
    InvalidOperationException();
    explicit InvalidOperationException(std::string message);
};

// Being an invalid operation too, this is caught by handlers written for the wider kind.
class ObjectDisposedException : public InvalidOperationException {
public:
    ObjectDisposedException();
    explicit ObjectDisposedException(std::string objectName);
    ObjectDisposedException(std::string objectName, std::string message);
    const std::string& ObjectName() const { return objectName_; }

private:
    // Empty when the thrower gave no name.
    std::string objectName_;
};

class NotImplementedException : public SystemException {
public:
    NotImplementedException();
    explicit NotImplementedException(std::string message);
};

class NotSupportedException : public SystemException {
public:
    NotSupportedException();
    explicit NotSupportedException(std::string message);
};

class KeyNotFoundException : public SystemException {
public:
    KeyNotFoundException();
    explicit KeyNotFoundException(std::string message);
};

class FormatException : public SystemException {
public:
    FormatException();
    explicit FormatException(std::string message);
};

// Not an argument error: a handler for ArgumentOutOfRangeException does not catch it, as the two
// share only SystemException.
class IndexOutOfRangeException : public SystemException {
public:
    IndexOutOfRangeException();
    explicit IndexOutOfRangeException(std::string message);
};

class NullReferenceException : public SystemException {
public:
    NullReferenceException();
    explicit NullReferenceException(std::string message);
};

class InvalidCastException : public SystemException {
public:
    InvalidCastException();
    explicit InvalidCastException(std::string message);
};

// Sits beside IOException, not under it, so code that handles I/O failures must catch timeouts
// separately.
class TimeoutException : public SystemException {
public:
    TimeoutException();
    explicit TimeoutException(std::string message);
};

class UnauthorizedAccessException : public SystemException {
public:
    UnauthorizedAccessException();
    explicit UnauthorizedAccessException(std::string message);
};

// Covers missing files and missing directories, but not UnauthorizedAccessException, which derives
// from SystemException directly.
class IOException : public SystemException {
public:
    IOException();
    explicit IOException(std::string message);
};

class FileNotFoundException : public IOException {
public:
    FileNotFoundException();
    explicit FileNotFoundException(std::string message, std::string fileName = "");
    const std::string& FileName() const { return fileName_; }

private:
    // Set only by the constructor that takes a message, and empty if that call omits the name.
    std::string fileName_;
};

class DirectoryNotFoundException : public IOException {
public:
    DirectoryNotFoundException();
    explicit DirectoryNotFoundException(std::string message);
};

}  // namespace engine
