/*
 * Fixes the observable contract of the exception classes: their default texts, how a parameter or
 * object name is worked into the message, and which base types catch them. Message and what carry
 * the full text, RawMessage leaves out an appended parameter name, and ParamName or ObjectName
 * give the name alone. Texts are compared exactly, so a change of wording fails here.
 */
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

TEST(BaseExceptions, DefaultMessagesAreTheDotNetOnes) {
    struct Case {
        // Wrapping each throw in a function lets one table hold exceptions of unrelated types.
        std::function<void()> thrower;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { throw ArgumentNullException(); }, "Value cannot be null."},
        {[] { throw ArgumentOutOfRangeException(); },
         "Specified argument was out of the range of valid values."},
        {[] { throw NotImplementedException(); }, "The method or operation is not implemented."},
        {[] { throw InvalidOperationException(); },
         "Operation is not valid due to the current state of the object."},
        {[] { throw NotSupportedException(); }, "Specified method is not supported."},
        {[] { throw KeyNotFoundException(); }, "The given key was not present in the dictionary."},
        {[] { throw FormatException(); }, "One of the identified items was in an invalid format."},
        {[] { throw IndexOutOfRangeException(); }, "Index was outside the bounds of the array."},
        {[] { throw NullReferenceException(); }, "Object reference not set to an instance of an object."},
        {[] { throw OverflowException(); }, "Arithmetic operation resulted in an overflow."},
        {[] { throw InvalidCastException(); }, "Specified cast is not valid."},
        {[] { throw TimeoutException(); }, "The operation has timed out."},
        {[] { throw ObjectDisposedException(); }, "Cannot access a disposed object."},
    };
    for (const Case& c : cases) {
        // Catching by reference to the common base shows that the text of the concrete type can be
        // reached through Exception.
        try {
            c.thrower();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "nothing thrown for " << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.RawMessage(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
    }
}

TEST(BaseExceptions, ArgumentKindsAppendTheParameterNameButKeepTheRawMessage) {
    const ArgumentNullException null("key");
    EXPECT_EQ(null.Message(), "Value cannot be null. (Parameter 'key')");
    EXPECT_EQ(null.RawMessage(), "Value cannot be null.");
    EXPECT_EQ(null.ParamName(), "key");

    // With two arguments the name comes first and the message second.
    const ArgumentOutOfRangeException range("index", "Index must be positive.");
    EXPECT_EQ(range.Message(), "Index must be positive. (Parameter 'index')");
    EXPECT_EQ(range.RawMessage(), "Index must be positive.");

    // A sole argument is the message here, whereas for ArgumentNullException it is the parameter
    // name. Without a name nothing is appended.
    const ArgumentException plain("Bad value.");
    EXPECT_EQ(plain.Message(), "Bad value.");
    EXPECT_EQ(plain.ParamName(), "");

    const InvalidOperationException op("Exactly this text");
    EXPECT_EQ(op.Message(), "Exactly this text");

    const ObjectDisposedException disposed("Scheduler");
    // Unlike a parameter name, the object name goes on a line of its own below the default text.
    EXPECT_EQ(disposed.Message(), "Cannot access a disposed object.\nObject name: 'Scheduler'.");
    EXPECT_EQ(disposed.ObjectName(), "Scheduler");
}

TEST(BaseExceptions, KindsDeriveAsInDotNet) {
    // EXPECT_THROW also accepts types derived from the one named, so each line proves a base class
    // and not the exact type. The first two lines together place OverflowException under
    // SystemException.
    EXPECT_THROW(throw OverflowException(), ArithmeticException);
    EXPECT_THROW(throw ArithmeticException(), SystemException);
    EXPECT_THROW(throw ArgumentNullException("x"), ArgumentException);
    EXPECT_THROW(throw ArgumentOutOfRangeException("x"), ArgumentException);
    EXPECT_THROW(throw FileNotFoundException(), IOException);
    EXPECT_THROW(throw DirectoryNotFoundException(), IOException);
    EXPECT_THROW(throw ObjectDisposedException(), InvalidOperationException);
    EXPECT_THROW(throw KeyNotFoundException(), SystemException);
    EXPECT_THROW(throw UnauthorizedAccessException(), Exception);
    EXPECT_THROW(throw FormatException(), std::exception);
}

}  // namespace
