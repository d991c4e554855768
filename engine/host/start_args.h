#pragma once

namespace engine {

// What an Android library's entry point receives, handed on to the game's start hook: the Java
// VM (JavaVM*), the calling thread's JNI environment (JNIEnv*) and the activity (a jobject, a
// local reference valid during the call). All null on hosts without Java. Kept as plain pointers
// so that the game needs no jni.h.
struct StartArgs {
    void* javaVM = nullptr;
    void* jniEnv = nullptr;
    void* activity = nullptr;
};

} // namespace engine
