/*
 * Routes the game's calls to host functions found by class path, method name and signature. A
 * look-up tries the registered functions first and then the resolver, and a call checks the
 * argument count against the signature before running what was found. Calls and message boxes are
 * written to the event log before the host code runs, so a failed call leaves a record too.
 */
#include "engine/host/host_bridge.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/host/jni_signature.h"

namespace engine {

HostBridge::HostBridge(EventLog& events) : events_(events) {}

void HostBridge::registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                                Method method)
{
    methods_[{classPath, name, signature}] = std::move(method);
}

void HostBridge::unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature)
{
    methods_.erase({classPath, name, signature});
}

HostBridge::Method HostBridge::find(const std::string& classPath, const std::string& name,
                                    const std::string& signature) const
{
    auto it = methods_.find({classPath, name, signature});
    // An empty function stored under the triple counts as absent, so the resolver is still asked.
    if (it != methods_.end() && it->second) return it->second;
    return resolver_ ? resolver_(classPath, name, signature) : Method();
}

bool HostBridge::hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const
{
    // Only the look-up is tested: a method found here can still be refused by call when the
    // argument count differs.
    return bool(find(classPath, name, signature));
}

bool HostBridge::call(const std::string& classPath, const std::string& name, const std::string& signature,
                      const std::vector<std::string>& args)
{
    // A copy: the method may register or remove methods while it runs.
    Method method = find(classPath, name, signature);
    std::string fullName = classPath + "." + name + signature;
    // A malformed signature gives -1, which equals no argument count, so it is refused by the same
    // test.
    int expected = jniParameterCount(signature);
    if (method && expected != int(args.size())) {
        logFailure("call host method", fullName,
                   expected < 0 ? std::string("the signature is malformed")
                                : format("the signature takes %d argument%s, the call gave %zu", expected,
                                         expected == 1 ? "" : "s", args.size()));
        // Clearing the method makes a mismatch look like a failed look-up below: recorded with
        // found false, and not run.
        method = nullptr;
    } else if (!method) {
        logFailure("find host method", fullName, "the host has no such method");
    }
    events_.record(
        "host",
        {{"class", classPath}, {"method", name}, {"signature", signature}, {"args", args}, {"found", bool(method)}});
    if (!method) return false;
    method(args);
    return true;
}

void HostBridge::showMessageBox(const std::string& message, const std::string& title)
{
    events_.record("messageBox", {{"message", message}, {"title", title}});
    if (presenter_) presenter_(message, title);
}

} // namespace engine
