/*
 * Builds the exception text as "class: message", or the class name alone when the message is
 * empty.
 */
#include "engine/platform/android/JavaException.h"

namespace engine::android {

JavaException::JavaException(std::string javaClass, std::string javaMessage)
    : Exception(javaMessage.empty() ? javaClass : javaClass + ": " + javaMessage),
      javaClass_(std::move(javaClass)),
      javaMessage_(std::move(javaMessage)) {}

}  // namespace engine::android
