// org.glimmerly.test.NativeProbe: what the JVM tests read of the running engine (its event log,
// the scene, the game time, the frame's pixels) and of the stand-ins (log lines, windows).
#include "engine/base/engine.h"
#include "engine/base/file_access.h"
#include "engine/base/file_source/android/apk_assets.h"
#include "engine/base/jni/jni_env.h"
#include "engine/host/host_bridge.h"
#include "engine/base/event_log.h"
#include "engine/render/gl.h"
#include "engine/render/texture_cache.h"
#include "engine/runner/scene_dump.h"
#include "engine/runner/scene_runner.h"

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

std::vector<std::string> glimmerlyTestLogLines();
std::vector<std::string> glimmerlyTestAssetsOpened();
std::vector<std::string> glimmerlyTestAssetsAsked();
extern "C" int glimmerlyTestLiveWindows();

namespace {

jstring utf(JNIEnv* env, const std::string& s) { return env->NewStringUTF(s.c_str()); }

jobjectArray strings(JNIEnv* env, const std::vector<std::string>& lines)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(jsize(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring s = utf(env, lines[i]);
        env->SetObjectArrayElement(out, jsize(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

std::string str(JNIEnv* env, jstring s)
{
    const char* text = env->GetStringUTFChars(s, nullptr);
    std::string out = text ? text : "";
    if (text) env->ReleaseStringUTFChars(s, text);
    return out;
}

} // namespace

extern "C" {

// The events of the engine's log named `name`, one JSON object a line ("" without an engine).
JNIEXPORT jstring JNICALL Java_org_glimmerly_test_NativeProbe_events(JNIEnv* env, jclass, jstring name)
{
    if (!engine::Engine::exists()) return utf(env, "");
    std::string out;
    for (const auto& e : engine::Engine::get().events().eventsNamed(str(env, name))) out += e.dump() + "\n";
    return utf(env, out);
}

// The running scene as JSON.
JNIEXPORT jstring JNICALL Java_org_glimmerly_test_NativeProbe_dump(JNIEnv* env, jclass)
{
    if (!engine::Engine::exists()) return utf(env, "{}");
    return utf(env, engine::dumpScene(engine::Engine::get().runner()).dump());
}

JNIEXPORT jdouble JNICALL Java_org_glimmerly_test_NativeProbe_gameTime(JNIEnv*, jclass)
{
    return engine::Engine::exists() ? engine::Engine::get().runner().time() : -1;
}

// The pixels of the window's surface (the current one), RGBA a pixel, bottom row first.
JNIEXPORT jintArray JNICALL Java_org_glimmerly_test_NativeProbe_pixels(JNIEnv* env, jclass, jint width, jint height)
{
    std::vector<jint> pixels(size_t(width) * size_t(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return nullptr;
    jintArray out = env->NewIntArray(jsize(pixels.size()));
    env->SetIntArrayRegion(out, 0, jsize(pixels.size()), pixels.data());
    return out;
}

JNIEXPORT jobjectArray JNICALL Java_org_glimmerly_test_NativeProbe_logLines(JNIEnv* env, jclass)
{
    return strings(env, glimmerlyTestLogLines());
}

// The names the stand-in asset manager opened, in order.
JNIEXPORT jobjectArray JNICALL Java_org_glimmerly_test_NativeProbe_assetsOpened(JNIEnv* env, jclass)
{
    return strings(env, glimmerlyTestAssetsOpened());
}

// The names the stand-in asset manager was asked for, found or not, in order.
JNIEXPORT jobjectArray JNICALL Java_org_glimmerly_test_NativeProbe_assetsAsked(JNIEnv* env, jclass)
{
    return strings(env, glimmerlyTestAssetsAsked());
}

// The bytes the engine's one file reader gives for `path` (as a picture); -1 when it refuses.
JNIEXPORT jlong JNICALL Java_org_glimmerly_test_NativeProbe_readFile(JNIEnv* env, jclass, jstring path)
{
    std::string bytes, reason;
    engine::ReadFailure result = engine::readFile(str(env, path), engine::FileKind::Picture, bytes, &reason);
    return result == engine::ReadFailure::Ok ? jlong(bytes.size()) : -1;
}

// The bytes of an APK asset as the engine's Android file access reads them; -1 when it cannot.
JNIEXPORT jlong JNICALL Java_org_glimmerly_test_NativeProbe_assetLength(JNIEnv* env, jclass, jstring name)
{
    std::string bytes;
    auto result = engine::android::ApkAssets::read(str(env, name), 64u << 20, bytes);
    return result == engine::android::ApkAssets::Result::Ok ? jlong(bytes.size()) : -1;
}

// A call through the engine's host bridge, on this thread or on a new native thread (which the
// bridge must attach to the VM); true when a method was found and called.
JNIEXPORT jboolean JNICALL Java_org_glimmerly_test_NativeProbe_callHost(JNIEnv* env, jclass, jstring cls, jstring name,
                                                                        jstring signature, jobjectArray args,
                                                                        jboolean onNewThread)
{
    if (!engine::Engine::exists()) return JNI_FALSE;
    std::vector<std::string> values;
    for (jsize i = 0, n = args ? env->GetArrayLength(args) : 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        values.push_back(engine::jni::toUtf8(env, s));
        env->DeleteLocalRef(s);
    }
    std::string c = str(env, cls), m = str(env, name), sig = str(env, signature);
    bool found = false;
    auto call = [&] { found = engine::Engine::get().host().call(c, m, sig, values); };
    if (onNewThread) std::thread(call).join();
    else call();
    return found ? JNI_TRUE : JNI_FALSE;
}

// A message box the game shows through the engine's host bridge, as a screen does.
JNIEXPORT void JNICALL Java_org_glimmerly_test_NativeProbe_messageBox(JNIEnv* env, jclass, jstring message,
                                                                      jstring title)
{
    if (engine::Engine::exists()) engine::Engine::get().host().showMessageBox(str(env, message), str(env, title));
}

// Bytes of the textures nothing but the texture cache holds.
JNIEXPORT jlong JNICALL Java_org_glimmerly_test_NativeProbe_unusedTextureBytes(JNIEnv*, jclass)
{
    return engine::Engine::exists() ? jlong(engine::Engine::get().textures().unusedBytes()) : -1;
}

JNIEXPORT jint JNICALL Java_org_glimmerly_test_NativeProbe_liveWindows(JNIEnv*, jclass)
{
    return glimmerlyTestLiveWindows();
}

} // extern "C"
