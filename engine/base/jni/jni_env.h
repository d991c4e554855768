#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

// The JNI environment of the calling thread, attaching the thread to `vm` when it is not (it is
// detached again when the thread ends); null, with one log line, when the VM refuses.
JNIEnv* currentEnv(JavaVM* vm);

// Clears a pending Java exception and logs it as "Failed to <operation> '<name>': <exception>.";
// true when there was one.
bool clearException(JNIEnv* env, std::string_view operation, std::string_view name);

// Clears a pending Java exception without a word (an expected failure, such as a look-up that
// the caller reports itself); true when there was one.
bool dropException(JNIEnv* env);

// A Java string of UTF-8 text (invalid sequences become U+FFFD); a local reference, or null when
// the VM is out of memory.
jstring newString(JNIEnv* env, std::string_view utf8);

// The UTF-8 text of a Java string; empty for null.
std::string toUtf8(JNIEnv* env, jstring s);

} // namespace engine::jni
