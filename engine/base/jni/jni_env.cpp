/*
 * Gives native code a JNIEnv for its thread, turns Java exceptions into log lines, and converts
 * strings between standard UTF-8 and Java's UTF-16. currentEnv comes first, as the other functions
 * need its result, and it leaves a mark in a thread_local so that a thread attached here is
 * detached when it ends. The string functions clear the exceptions of their own failures and
 * return null or an empty string. clearException uses toUtf8 to read the exception's text.
 */
#include "engine/base/jni/jni_env.h"

#include "engine/base/log.h"

#include <vector>

namespace engine::jni {

namespace {

// Detaches a thread that currentEnv attached, when the thread ends: a native thread left
// attached keeps the VM from shutting down.
struct AttachedThread {
    // Stays null on a thread that was attached elsewhere, which is then not detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attached;

// Decodes one UTF-8 sequence at s[i], advancing i; U+FFFD for an invalid one.
char32_t decodeUtf8(std::string_view s, size_t& i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The lead byte's high bits give the number of bytes that follow; -1 is a stray continuation
    // byte or an invalid lead. C3 A9 has one extra byte: (0x03 << 6) | 0x29 is U+00E9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        // A broken sequence costs one byte only, so the byte that broke it is read afresh: E2 41
        // gives U+FFFD, then 'A'.
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0xFFFD;
    return c;
}

// AttachCurrentThread takes JNIEnv** in Android's jni.h and void** in the JDK's.
[[maybe_unused]] jint attachWith(jint (*attach)(JavaVM*, void**, void*), JavaVM* vm, JNIEnv** env)
{
    return attach(vm, reinterpret_cast<void**>(env), nullptr);
}
// The type of the VM's function pointer picks one of the two overloads, which leaves the other
// unused in a given build.
[[maybe_unused]] jint attachWith(jint (*attach)(JavaVM*, JNIEnv**, void*), JavaVM* vm, JNIEnv** env)
{
    return attach(vm, env, nullptr);
}

} // namespace

JNIEnv* currentEnv(JavaVM* vm)
{
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching it; other errors, such as an unsupported
    // version, end here.
    if (status != JNI_EDETACHED) {
        logFailure("reach the Java VM", "GetEnv", format("error %d", int(status)));
        return nullptr;
    }
    JNIEnv* attachedEnv = nullptr;
    if (attachWith(vm->functions->AttachCurrentThread, vm, &attachedEnv) != JNI_OK || !attachedEnv) {
        logFailure("attach thread", "Java VM", "AttachCurrentThread failed");
        return nullptr;
    }
    attached.vm = vm;
    return attachedEnv;
}

bool dropException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool clearException(JNIEnv* env, std::string_view operation, std::string_view name)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return false;
    // Must come before FindClass and the calls after it: JNI allows few calls while an exception
    // is pending. The local reference in thrown outlives the clearing.
    env->ExceptionClear();
    std::string what = "a Java exception";
    // Throwable.toString(): the class and the message. A failure here says no more than it did.
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // toString may itself throw, so its exception is dropped before the result is used;
            // the general wording then stays.
            if (!dropException(env) && text) what = toUtf8(env, text);
            if (text) env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(throwable);
    }
    dropException(env);
    // Local references are freed by hand because a native thread may not return to Java, which
    // would free them, for a long time.
    env->DeleteLocalRef(thrown);
    logFailure(operation, name, what);
    return true;
}

jstring newString(JNIEnv* env, std::string_view utf8)
{
    // NewStringUTF expects modified UTF-8 and aborts some VMs on anything else: go through UTF-16.
    std::vector<jchar> units;
    // Enough for any input: each UTF-16 unit comes from at least one byte.
    units.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = decodeUtf8(utf8, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            units.push_back(jchar(0xD800 + (c >> 10)));
            units.push_back(jchar(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(jchar(c));
        }
    }
    jstring s = env->NewString(units.data(), jsize(units.size()));
    if (!s) dropException(env);
    return s;
}

std::string toUtf8(JNIEnv* env, jstring s)
{
    if (!s) return {};
    jsize n = env->GetStringLength(s);
    const jchar* units = env->GetStringChars(s, nullptr);
    if (!units) {
        dropException(env);
        return {};
    }
    std::string out;
    out.reserve(size_t(n));
    for (jsize i = 0; i < n; ++i) {
        char32_t c = units[i];
        // Joins a surrogate pair, D83D DE00 back to U+1F600, and skips its second unit. A half
        // without its partner, also at the string's end, becomes U+FFFD below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    env->ReleaseStringChars(s, units);
    return out;
}

} // namespace engine::jni
