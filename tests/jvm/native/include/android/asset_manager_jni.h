#pragma once
// The JVM tests' stand-in for the NDK's <android/asset_manager_jni.h>.
#include <android/asset_manager.h>
#include <jni.h>
#ifdef __cplusplus
extern "C" {
#endif
AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager);
#ifdef __cplusplus
}
#endif
