/*
 * Plays music and effects by calling static methods of a Java class through JNI. The constructor
 * looks up the class and its method IDs, and cls_ is set only when all of them are found. Without
 * it, or without a JNI environment, the calls do nothing and report false or 0. Java exceptions
 * are cleared after each call, because JNI allows few further calls while one is pending.
 */
#include "engine/audio/android/java_audio_backend.h"

#include "engine/base/log.h"
#include "engine/base/jni/jni_env.h"

namespace engine::android {

namespace {

// Pairs a method ID field with its Java name and signature, so one loop can fill and check them
// all. A signature must match the Java declaration exactly.
struct MethodRow {
    jmethodID JavaAudioBackend::*member;
    const char* name;
    const char* signature;
};

} // namespace

JavaAudioBackend::JavaAudioBackend(JavaVM* vm, const std::string& classPath, std::string assetDir)
    : vm_(vm), classPath_(classPath), assetDir_(std::move(assetDir))
{
    while (!assetDir_.empty() && assetDir_.back() == '/') assetDir_.pop_back();
    JNIEnv* env = jni::currentEnv(vm_);
    if (!env) return;
    // FindClass uses the class loader of the calling Java code; on a thread attached from native
    // code that is the system loader, which does not know the application's classes.
    jclass local = env->FindClass(classPath.c_str());
    if (jni::clearException(env, "find audio class", classPath) || !local) return;
    // A local reference ends with the current native call. The global one lasts across calls and
    // threads, and keeps the class loaded so that the method IDs stay valid.
    jclass cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    const MethodRow rows[] = {
        {&JavaAudioBackend::playMusic_, "playMusic", "(Ljava/lang/String;Z)Z"},
        {&JavaAudioBackend::pauseMusic_, "pauseMusic", "()V"},
        {&JavaAudioBackend::resumeMusic_, "resumeMusic", "()V"},
        {&JavaAudioBackend::stopMusic_, "stopMusic", "()V"},
        {&JavaAudioBackend::musicEnded_, "musicEnded", "()Z"},
        {&JavaAudioBackend::setMusicVolume_, "setMusicVolume", "(F)V"},
        {&JavaAudioBackend::playEffect_, "playEffect", "(Ljava/lang/String;ZFFF)I"},
        {&JavaAudioBackend::stopEffect_, "stopEffect", "(I)V"},
        {&JavaAudioBackend::stopAllEffects_, "stopAllEffects", "()V"},
        {&JavaAudioBackend::setEffectsVolume_, "setEffectsVolume", "(F)V"},
        {&JavaAudioBackend::setBackground_, "setBackground", "(Z)V"},
    };
    for (const MethodRow& row : rows) {
        this->*row.member = env->GetStaticMethodID(cls, row.name, row.signature);
        if (jni::clearException(env, "find audio method", classPath + "." + row.name + row.signature) ||
            !(this->*row.member)) {
            // One missing method disables the whole backend: the reference is given back and cls_
            // stays unset.
            env->DeleteGlobalRef(cls);
            return;
        }
    }
    cls_ = cls;
}

JavaAudioBackend::~JavaAudioBackend()
{
    if (!cls_) return;
    // Sounds are stopped while cls_ still holds its reference, since these calls go through it.
    stopAllEffects();
    stopMusic();
    if (JNIEnv* env = jni::currentEnv(vm_)) env->DeleteGlobalRef(cls_);
}

// Makes a path relative to the asset folder. With the folder "/data/assets",
// "/data/assets/snd/a.ogg" becomes "snd/a.ogg", while "/data/assets2/a.ogg" is returned whole
// because no slash follows the prefix. Paths outside the folder also pass unchanged.
std::string JavaAudioBackend::javaName(const std::string& path) const
{
    if (!assetDir_.empty() && path.size() > assetDir_.size() + 1 && path.compare(0, assetDir_.size(), assetDir_) == 0 &&
        path[assetDir_.size()] == '/')
        return path.substr(assetDir_.size() + 1);
    return path;
}

// Shared route for the methods without a result. The values in args must match the method's
// signature in order and type, as JNI does not convert them. Returns true only when the call was
// made and threw nothing.
bool JavaAudioBackend::callVoid(jmethodID method, const char* name, const jvalue* args) const
{
    if (!cls_) return false;
    JNIEnv* env = jni::currentEnv(vm_);
    if (!env) return false;
    env->CallStaticVoidMethodA(cls_, method, args);
    return !jni::clearException(env, "call audio method", classPath_ + "." + name);
}

bool JavaAudioBackend::playMusic(const std::string& path, bool loop)
{
    if (!cls_) return false;
    JNIEnv* env = jni::currentEnv(vm_);
    if (!env) return false;
    jstring name = jni::newString(env, javaName(path));
    if (!name) return false;
    jvalue args[2];
    args[0].l = name;
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    jboolean played = env->CallStaticBooleanMethodA(cls_, playMusic_, args);
    // Deleting a local reference is permitted with an exception pending, so the string is released
    // on both outcomes before the check.
    env->DeleteLocalRef(name);
    if (jni::clearException(env, "play music", path)) return false;
    return played == JNI_TRUE;
}

void JavaAudioBackend::pauseMusic() { callVoid(pauseMusic_, "pauseMusic"); }

void JavaAudioBackend::resumeMusic() { callVoid(resumeMusic_, "resumeMusic"); }

void JavaAudioBackend::stopMusic() { callVoid(stopMusic_, "stopMusic"); }

bool JavaAudioBackend::musicEnded() const
{
    if (!cls_) return false;
    JNIEnv* env = jni::currentEnv(vm_);
    if (!env) return false;
    jboolean ended = env->CallStaticBooleanMethod(cls_, musicEnded_);
    // A failed query counts as not ended.
    if (jni::clearException(env, "call audio method", classPath_ + ".musicEnded")) return false;
    return ended == JNI_TRUE;
}

void JavaAudioBackend::setMusicVolume(float volume)
{
    jvalue v;
    v.f = volume;
    callVoid(setMusicVolume_, "setMusicVolume", &v);
}

unsigned JavaAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    if (!cls_) return 0;
    JNIEnv* env = jni::currentEnv(vm_);
    if (!env) return 0;
    jstring name = jni::newString(env, javaName(path));
    if (!name) return 0;
    jvalue args[5];
    args[0].l = name;
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    args[2].f = pitch;
    args[3].f = pan;
    args[4].f = gain;
    jint id = env->CallStaticIntMethodA(cls_, playEffect_, args);
    env->DeleteLocalRef(name);
    if (jni::clearException(env, "play sound", path)) return 0;
    // 0 stands for no sound, so zero and negative results from Java all become 0.
    return id > 0 ? unsigned(id) : 0;
}

void JavaAudioBackend::stopEffect(unsigned id)
{
    jvalue v;
    // IDs from playEffect are positive jints, so the cast back gives Java the number it returned.
    v.i = jint(id);
    callVoid(stopEffect_, "stopEffect", &v);
}

void JavaAudioBackend::stopAllEffects() { callVoid(stopAllEffects_, "stopAllEffects"); }

void JavaAudioBackend::setEffectsVolume(float volume)
{
    jvalue v;
    v.f = volume;
    callVoid(setEffectsVolume_, "setEffectsVolume", &v);
}

void JavaAudioBackend::setBackground(bool background)
{
    jvalue v;
    v.z = background ? JNI_TRUE : JNI_FALSE;
    callVoid(setBackground_, "setBackground", &v);
}

} // namespace engine::android
