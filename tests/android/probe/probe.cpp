// The probe library: its one entry point uses the parts of the C++ runtime the game leans on
// (strings, containers, streams, threads, exceptions), so linking it closes over libc++.
#include <jni.h>

#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

extern "C" JNIEXPORT jint JNICALL Java_org_glimmerly_probe_ProbeActivity_nativeRun(JNIEnv* env, jclass, jstring text)
{
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string s = chars;
    env->ReleaseStringUTFChars(text, chars);
    int held = 0;
    std::map<std::string, int> counts;
    std::mutex m;
    std::thread t([&] {
        std::lock_guard<std::mutex> lock(m);
        counts[s] += 1;
    });
    t.join();
    held += counts[s] == 1;
    try {
        throw std::runtime_error(s);
    } catch (const std::exception& e) {
        held += std::string(e.what()) == s;
    }
    std::ostringstream out;
    out << s.size() << ' ' << 1.5;
    held += out.str() == "5 1.5";
    return held;
}
