/*
 * Lets the host bridge reach static Java methods that take only strings and return nothing. A
 * look-up checks the signature, resolves the class and method through JNI, and caches both; it
 * hands back a function that turns its arguments into Java strings and makes the call. The caches
 * are shared between threads under one mutex, whereas the JNI environment is fetched anew for the
 * thread in use.
 */
#include "engine/host/jni/jni_host_methods.h"

#include "engine/base/log.h"
#include "engine/base/jni/jni_env.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine::jni {

// What a returned function needs for its call. The class reference is borrowed from classes_,
// whose references the destructor deletes, so such a function must not run after its
// JniHostMethods is gone.
struct JniHostMethods::Found {
    JavaVM* vm;
    jclass cls;
    jmethodID method;
    std::string fullName;
};

namespace {

// True for a signature of string parameters only and a void result: what the bridge passes.
bool takesStringsOnly(std::string_view signature)
{
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (signature.size() < 3 || signature.front() != '(' || signature.substr(signature.size() - 2) != ")V")
        return false;
    // Cuts off the leading "(" and the trailing ")V". For "()V" nothing remains, the loop is
    // skipped and a method without parameters is accepted.
    std::string_view params = signature.substr(1, signature.size() - 3);
    while (!params.empty()) {
        if (params.substr(0, kString.size()) != kString) return false;
        params.remove_prefix(kString.size());
    }
    return true;
}

} // namespace

JniHostMethods::JniHostMethods(JavaVM* vm, JNIEnv* env, jobject classLoader) : vm_(vm)
{
    // Without a loader, classes are looked up through FindClass alone.
    if (!env || !classLoader) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (loaderClass) {
        loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        env->DeleteLocalRef(loaderClass);
    }
    // classLoader_ is set only once loadClass_ is known, so findClass needs to test just the
    // loader before using both.
    if (clearException(env, "find method", "java/lang/ClassLoader.loadClass") || !loadClass_) return;
    classLoader_ = env->NewGlobalRef(classLoader);
}

JniHostMethods::~JniHostMethods()
{
    JNIEnv* env = currentEnv(vm_);
    if (!env) return;
    for (auto& [path, cls] : classes_)
        if (cls) env->DeleteGlobalRef(cls);
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
}

void JniHostMethods::install(HostBridge& bridge)
{
    bridge.setResolver([this](const std::string& classPath, const std::string& name, const std::string& signature) {
        return find(classPath, name, signature);
    });
}

jclass JniHostMethods::findClass(JNIEnv* env, const std::string& classPath)
{
    // Reads and fills classes_ without locking; find calls it with mutex_ held.
    if (auto it = classes_.find(classPath); it != classes_.end()) return it->second;
    jclass local = env->FindClass(classPath.c_str());
    // A failed FindClass leaves an exception pending, and it has to be cleared before the loader
    // can be called through JNI.
    if (!local && dropException(env) && classLoader_) {
        // ClassLoader.loadClass takes the dotted name.
        std::string dotted = classPath;
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        jstring name = newString(env, dotted);
        if (name) {
            local = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClass_, name));
            env->DeleteLocalRef(name);
        }
        if (dropException(env)) local = nullptr;
    }
    dropException(env);
    if (!local) return nullptr;
    // A local reference is valid only on this thread and for a limited time, so the cache needs a
    // global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // Only found classes are kept: a class that is missing now is missing on every call, and
    // each such call says so once.
    if (global) classes_[classPath] = global;
    return global;
}

HostBridge::Method JniHostMethods::find(const std::string& classPath, const std::string& name,
                                        const std::string& signature)
{
    if (!takesStringsOnly(signature)) return {};
    JNIEnv* env = currentEnv(vm_);
    if (!env) return {};
    std::string key = classPath + "." + name + signature;
    std::shared_ptr<Found> found;
    {
        // Held for the look-up and both cache updates, and released before the Java method itself
        // is called.
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = methods_.find(key); it != methods_.end()) {
            found = it->second;
        } else {
            jclass cls = findClass(env, classPath);
            if (!cls) return {};
            // The method ID stays valid while its class is loaded, which the global reference in
            // classes_ ensures.
            jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
            // NoSuchMethodError: the bridge reports the failed look-up.
            if (dropException(env) || !method) return {};
            found = std::make_shared<Found>(Found{vm_, cls, method, key});
            methods_[key] = found;
        }
    }
    return [found](const std::vector<std::string>& args) {
        // A JNIEnv belongs to one thread, and the function may run on another thread than the
        // look-up did, so the environment is not captured.
        JNIEnv* env = currentEnv(found->vm);
        if (!env) return;
        // A frame of its own: every local reference of the call goes when it returns.
        if (env->PushLocalFrame(jint(args.size()) + 4) != JNI_OK) {
            clearException(env, "call host method", found->fullName);
            return;
        }
        std::vector<jvalue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            values[i].l = newString(env, args[i]);
            if (!values[i].l) {
                logFailure("call host method", found->fullName, "the VM could not make its string argument");
                env->PopLocalFrame(nullptr);
                return;
            }
        }
        env->CallStaticVoidMethodA(found->cls, found->method, values.empty() ? nullptr : values.data());
        // An exception left pending would make most later JNI calls on this thread invalid.
        clearException(env, "call host method", found->fullName);
        env->PopLocalFrame(nullptr);
    };
}

} // namespace engine::jni
