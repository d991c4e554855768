// The APK's asset manager for the JVM tests: org.glimmerly.test.TestAssetManager names a folder
// (its "root" field) that plays the APK's assets/ folder.
#include <android/asset_manager_jni.h>

#include <cstdio>
#include <string>

struct AAssetManager {
    std::string root;
};

struct AAsset {
    std::FILE* file;
    off64_t length;
};

extern "C" {

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager)
{
    // One manager for the process, as on a device; the test makes its Java object once.
    static AAssetManager manager;
    jclass cls = env->GetObjectClass(assetManager);
    jfieldID rootField = env->GetFieldID(cls, "root", "Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (!rootField) {
        env->ExceptionClear();
        return nullptr;
    }
    auto root = static_cast<jstring>(env->GetObjectField(assetManager, rootField));
    const char* text = root ? env->GetStringUTFChars(root, nullptr) : nullptr;
    manager.root = text ? text : "";
    if (text) env->ReleaseStringUTFChars(root, text);
    return &manager;
}

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int)
{
    // The APK's asset names have no leading slash and no "..".
    std::string name = filename;
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return nullptr;
    std::FILE* f = std::fopen((mgr->root + "/" + name).c_str(), "rb");
    if (!f) return nullptr;
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return nullptr;
    }
    off64_t length = std::ftell(f);
    std::rewind(f);
    // A folder opens as a FILE but has no length to read.
    if (length < 0) {
        std::fclose(f);
        return nullptr;
    }
    return new AAsset{f, length};
}

int AAsset_read(AAsset* asset, void* buf, size_t count)
{
    size_t n = std::fread(buf, 1, count, asset->file);
    return n == 0 && std::ferror(asset->file) ? -1 : int(n);
}

off64_t AAsset_getLength64(AAsset* asset) { return asset->length; }

void AAsset_close(AAsset* asset)
{
    std::fclose(asset->file);
    delete asset;
}

} // extern "C"
