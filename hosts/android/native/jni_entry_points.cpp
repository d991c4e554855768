// The native methods of org.glimmerly.game.GameLib: the activity drives the game through them, all
// on its render thread. A game is a handle (a pointer as a long) from nativeCreate to nativeDestroy.
#include "android_game.h"
#include "logcat.h"

#include "engine/base/log.h"
#include "engine/base/file_source/android/apk_assets.h"
#include "engine/base/jni/jni_env.h"

#include <android/asset_manager_jni.h>
#include <android/native_window_jni.h>

#include <jni.h>

#include <vector>

namespace {

using glimmerly::AndroidGame;

AndroidGame* gameOf(jlong handle) { return reinterpret_cast<AndroidGame*>(handle); }

// The app's class loader: that of the activity's class.
jobject classLoaderOf(JNIEnv* env, jobject activity)
{
    jclass activityClass = env->GetObjectClass(activity);
    jclass classClass = env->FindClass("java/lang/Class");
    jobject loader = nullptr;
    if (activityClass && classClass) {
        jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (getLoader) loader = env->CallObjectMethod(activityClass, getLoader);
    }
    engine::jni::clearException(env, "find class loader", "the activity's class");
    if (classClass) env->DeleteLocalRef(classClass);
    if (activityClass) env->DeleteLocalRef(activityClass);
    return loader;
}

std::vector<int> ints(JNIEnv* env, jintArray a)
{
    std::vector<int> out;
    if (!a) return out;
    out.resize(size_t(env->GetArrayLength(a)));
    if (!out.empty()) env->GetIntArrayRegion(a, 0, jsize(out.size()), reinterpret_cast<jint*>(out.data()));
    return out;
}

std::vector<float> floats(JNIEnv* env, jfloatArray a)
{
    std::vector<float> out;
    if (!a) return out;
    out.resize(size_t(env->GetArrayLength(a)));
    if (!out.empty()) env->GetFloatArrayRegion(a, 0, jsize(out.size()), out.data());
    return out;
}

} // namespace

extern "C" {

// The activity was created: starts the game (the start hook runs now), or 0 when it cannot.
// `savedPass`: the pass of the activity's saved state when Android made it again, else null.
JNIEXPORT jlong JNICALL Java_org_glimmerly_game_GameLib_nativeCreate(JNIEnv* env, jclass, jobject activity,
                                                                     jobject assetManager, jstring assetDir,
                                                                     jstring filesDir, jstring savedPass)
{
    glimmerly::forwardStderrToLog();
    glimmerly::AndroidStart start;
    if (env->GetJavaVM(&start.vm) != JNI_OK || !activity) return 0;
    start.env = env;
    start.activity = activity;
    start.classLoader = classLoaderOf(env, activity);
    start.assets = assetManager ? AAssetManager_fromJava(env, assetManager) : nullptr;
    engine::android::ApkAssets::setManager(start.assets);
    start.assetDir = engine::jni::toUtf8(env, assetDir);
    start.filesDir = engine::jni::toUtf8(env, filesDir);
    if (savedPass) start.savedPass = engine::jni::toUtf8(env, savedPass);
    auto* game = new AndroidGame(start);
    if (start.classLoader) env->DeleteLocalRef(start.classLoader);
    return reinterpret_cast<jlong>(game);
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeSurfaceCreated(JNIEnv* env, jclass, jlong handle,
                                                                            jobject surface)
{
    if (!handle || !surface) return;
    ANativeWindow* window = ANativeWindow_fromSurface(env, surface);
    if (!window) {
        engine::logFailure("take window", "Android surface", "ANativeWindow_fromSurface gave none");
        return;
    }
    gameOf(handle)->surfaceCreated(window);
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeSurfaceChanged(JNIEnv*, jclass, jlong handle, jint width,
                                                                            jint height)
{
    if (handle) gameOf(handle)->surfaceChanged(width, height);
}

// What the system bars and the display cutout cover of each edge of the window, in its pixels.
JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeInsets(JNIEnv*, jclass, jlong handle, jint left, jint top,
                                                                    jint right, jint bottom)
{
    if (handle) gameOf(handle)->insets(left, top, right, bottom);
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeSurfaceDestroyed(JNIEnv*, jclass, jlong handle)
{
    if (handle) gameOf(handle)->surfaceDestroyed();
}

// One frame; false once the game has ended and the activity should finish.
JNIEXPORT jboolean JNICALL Java_org_glimmerly_game_GameLib_nativeFrame(JNIEnv*, jclass, jlong handle,
                                                                       jlong frameTimeNanos)
{
    return handle && gameOf(handle)->frame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

// A motion event's changed pointers: phase 0 began, 1 moved, 2 ended, 3 cancelled; window pixels.
JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeTouch(JNIEnv* env, jclass, jlong handle, jint phase,
                                                                   jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!handle || phase < 0 || phase > 3) return;
    gameOf(handle)->pointers(engine::TouchPhase(phase), ints(env, ids), floats(env, xs), floats(env, ys));
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeKey(JNIEnv*, jclass, jlong handle, jint keyCode,
                                                                 jboolean pressed)
{
    if (handle) gameOf(handle)->key(keyCode, pressed == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativePause(JNIEnv*, jclass, jlong handle)
{
    if (handle) gameOf(handle)->pause();
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeResume(JNIEnv*, jclass, jlong handle)
{
    if (handle) gameOf(handle)->resume();
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeAudioFocus(JNIEnv*, jclass, jlong handle, jboolean gained)
{
    if (handle) gameOf(handle)->audioFocus(gained == JNI_TRUE);
}

// The pass in progress for the activity's saved state; null before a pass has begun.
JNIEXPORT jstring JNICALL Java_org_glimmerly_game_GameLib_nativeSavedPass(JNIEnv* env, jclass, jlong handle)
{
    std::string pass = handle ? gameOf(handle)->savedPass() : std::string();
    return pass.empty() ? nullptr : env->NewStringUTF(pass.c_str());
}

JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeTrimMemory(JNIEnv*, jclass, jlong handle)
{
    if (handle) gameOf(handle)->trimMemory();
}

// The photo save's result from the Java side: null or empty when the copy is complete, else why it
// failed, in words for a grown-up.
JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativePhotoSaved(JNIEnv* env, jclass, jlong handle,
                                                                        jstring failure)
{
    if (handle) gameOf(handle)->photoSaved(failure ? engine::jni::toUtf8(env, failure) : std::string());
}

// The activity is destroyed: the game ends and everything it holds goes.
JNIEXPORT void JNICALL Java_org_glimmerly_game_GameLib_nativeDestroy(JNIEnv*, jclass, jlong handle)
{
    delete gameOf(handle);
}

} // extern "C"
