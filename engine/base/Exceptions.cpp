/*
 * Carries each error's text from the constructor that receives it up through the base constructors
 * to Exception, which keeps it both as raw and as shown text. Constructors without arguments
 * supply a fixed default message on the way. Most kinds add nothing more, but argument errors and
 * disposed-object errors keep a name and, once their base is built, replace the shown text with
 * one that includes it. The raw text is left alone by that step, so the two differ only for those
 * kinds.
 */
#include "engine/base/Exceptions.h"

#include <utility>

namespace engine {

namespace {

// An empty name means that no parameter was given, so the message comes back unchanged. Otherwise
// "Bad value" and "count" give "Bad value (Parameter 'count')".
std::string WithParam(const std::string& message, const std::string& paramName) {
    if (paramName.empty()) return message;
    return message + " (Parameter '" + paramName + "')";
}

}  // namespace

// The type name is part of the fixed text and is not looked up at run time, so a derived kind has
// to pass its own default up, as the ones below do.
Exception::Exception() : Exception("Exception of type 'System.Exception' was thrown.") {}
// Both texts start out equal. The raw one takes a copy and the shown one takes over the argument's
// buffer.
Exception::Exception(std::string message) : rawMessage_(message), message_(std::move(message)) {}
// Defined here and not in the header, so compilers that follow the Itanium C++ ABI emit the
// class's vtable once, with this source file.
Exception::~Exception() = default;

SystemException::SystemException() : Exception("System error.") {}
SystemException::SystemException(std::string message) : Exception(std::move(message)) {}

ArgumentException::ArgumentException() : SystemException("Value does not fall within the expected range.") {}
// The base is complete before the body runs, so the text is read back through RawMessage(); the
// message argument itself has already been moved from.
ArgumentException::ArgumentException(std::string message, std::string paramName)
    : SystemException(std::move(message)), paramName_(std::move(paramName)) {
    SetComposedMessage(WithParam(RawMessage(), paramName_));
}

// Leaves the parameter name at its empty default, so the shown text gets no suffix.
ArgumentNullException::ArgumentNullException() : ArgumentException("Value cannot be null.") {}
// A lone string is the parameter name here, whereas for ArgumentException it is the message.
ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentException("Value cannot be null.", std::move(paramName)) {}
// The name comes first in this signature and second in the base's, hence the crossed order of the
// two moves.
ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException()
    : ArgumentException("Specified argument was out of the range of valid values.") {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName)
    : ArgumentException("Specified argument was out of the range of valid values.", std::move(paramName)) {}
// Takes the name first, like the null-argument kind, and swaps the two for the base.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArithmeticException::ArithmeticException()
    : SystemException("Overflow or underflow in the arithmetic operation.") {}
ArithmeticException::ArithmeticException(std::string message) : SystemException(std::move(message)) {}

OverflowException::OverflowException()
    : ArithmeticException("Arithmetic operation resulted in an overflow.") {}
OverflowException::OverflowException(std::string message) : ArithmeticException(std::move(message)) {}

DivideByZeroException::DivideByZeroException() : ArithmeticException("Attempted to divide by zero.") {}
DivideByZeroException::DivideByZeroException(std::string message) : ArithmeticException(std::move(message)) {}

InvalidOperationException::InvalidOperationException()
    : SystemException("Operation is not valid due to the current state of the object.") {}
InvalidOperationException::InvalidOperationException(std::string message)
    : SystemException(std::move(message)) {}

ObjectDisposedException::ObjectDisposedException()
    : InvalidOperationException("Cannot access a disposed object.") {}
// A lone string names the object, and the default message is filled in by delegating to the
// two-string constructor, so the suffix is composed in one place.
ObjectDisposedException::ObjectDisposedException(std::string objectName)
    : ObjectDisposedException(std::move(objectName), "Cannot access a disposed object.") {}
ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(std::move(message)), objectName_(std::move(objectName)) {
    // The name goes on a second line: "Stream" gives "Cannot access a disposed object.", a line
    // break, then "Object name: 'Stream'." With an empty name the shown text stays equal to the
    // raw one.
    if (!objectName_.empty()) SetComposedMessage(RawMessage() + "\nObject name: '" + objectName_ + "'.");
}

NotImplementedException::NotImplementedException()
    : SystemException("The method or operation is not implemented.") {}
NotImplementedException::NotImplementedException(std::string message) : SystemException(std::move(message)) {}

NotSupportedException::NotSupportedException() : SystemException("Specified method is not supported.") {}
NotSupportedException::NotSupportedException(std::string message) : SystemException(std::move(message)) {}

KeyNotFoundException::KeyNotFoundException()
    : SystemException("The given key was not present in the dictionary.") {}
KeyNotFoundException::KeyNotFoundException(std::string message) : SystemException(std::move(message)) {}

FormatException::FormatException()
    : SystemException("One of the identified items was in an invalid format.") {}
FormatException::FormatException(std::string message) : SystemException(std::move(message)) {}

IndexOutOfRangeException::IndexOutOfRangeException()
    : SystemException("Index was outside the bounds of the array.") {}
IndexOutOfRangeException::IndexOutOfRangeException(std::string message)
    : SystemException(std::move(message)) {}

NullReferenceException::NullReferenceException()
    : SystemException("Object reference not set to an instance of an object.") {}
NullReferenceException::NullReferenceException(std::string message) : SystemException(std::move(message)) {}

InvalidCastException::InvalidCastException() : SystemException("Specified cast is not valid.") {}
InvalidCastException::InvalidCastException(std::string message) : SystemException(std::move(message)) {}

TimeoutException::TimeoutException() : SystemException("The operation has timed out.") {}
TimeoutException::TimeoutException(std::string message) : SystemException(std::move(message)) {}

UnauthorizedAccessException::UnauthorizedAccessException()
    : SystemException("Attempted to perform an unauthorized operation.") {}
UnauthorizedAccessException::UnauthorizedAccessException(std::string message)
    : SystemException(std::move(message)) {}

IOException::IOException() : SystemException("I/O error occurred.") {}
IOException::IOException(std::string message) : SystemException(std::move(message)) {}

FileNotFoundException::FileNotFoundException() : IOException("Unable to find the specified file.") {}
// The file name is only stored. Unlike a parameter name it is not added to the shown text, so a
// message that should mention the file must already contain it.
FileNotFoundException::FileNotFoundException(std::string message, std::string fileName)
    : IOException(std::move(message)), fileName_(std::move(fileName)) {}

DirectoryNotFoundException::DirectoryNotFoundException()
    : IOException("Attempted to access a path that is not on disk.") {}
DirectoryNotFoundException::DirectoryNotFoundException(std::string message)
    : IOException(std::move(message)) {}

}  // namespace engine
