#pragma once

#include "engine/host/host_bridge.h"

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine::jni {

// The host bridge's methods as static Java methods: a look-up finds the class by the path the
// game gives ("org/glimmerly/game/AppActivity"), keeps a global reference to it, and finds the
// static method by name and signature. Calls pass each argument as a Java string, on whatever
// thread calls (attached when it is not), and return when the Java method does; a Java exception
// it throws is cleared and logged, and the game goes on. A class or method that is not there is a
// failed look-up: the bridge logs its one line.
class JniHostMethods {
public:
    // Methods of `vm`. Classes are found through `classLoader` (a ClassLoader, kept as a global
    // reference) where FindClass does not see them: on Android a thread attached from native
    // code sees only the system's classes.
    JniHostMethods(JavaVM* vm, JNIEnv* env, jobject classLoader);
    ~JniHostMethods();
    JniHostMethods(const JniHostMethods&) = delete;
    JniHostMethods& operator=(const JniHostMethods&) = delete;

    // Makes the bridge answer look-ups it has no registered method for with Java methods. The
    // bridge must not outlive this object.
    void install(HostBridge& bridge);
    // The method under the triple, or empty when the class, the method or a usable signature
    // (string parameters, void result) is not there.
    HostBridge::Method find(const std::string& classPath, const std::string& name, const std::string& signature);

private:
    struct Found;
    // A global reference to the class, found once; null when it is not there.
    jclass findClass(JNIEnv* env, const std::string& classPath);

    JavaVM* vm_;
    jobject classLoader_ = nullptr;
    jmethodID loadClass_ = nullptr;
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;
    std::map<std::string, std::shared_ptr<Found>> methods_;
};

} // namespace engine::jni
