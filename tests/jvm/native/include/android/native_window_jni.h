#pragma once
// The JVM tests' stand-in for the NDK's <android/native_window_jni.h>.
#include <android/native_window.h>
#include <jni.h>
#ifdef __cplusplus
extern "C" {
#endif
ANativeWindow* ANativeWindow_fromSurface(JNIEnv* env, jobject surface);
#ifdef __cplusplus
}
#endif
