#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

class EventLog;

// The game's way to the host's static methods, named as on Android by class path, method name and
// JNI signature ("org/glimmerly/game/AppActivity", "showMoreApps", "(Ljava/lang/String;)V"). Desktop
// and web hosts register functions under the same triple; a host whose methods live elsewhere (JNI)
// answers look-ups through a resolver. Every call and message box is recorded in the event log.
class HostBridge {
public:
    // A host method: takes the call's string arguments and returns at once.
    using Method = std::function<void(const std::vector<std::string>& args)>;
    // Finds a method the registry lacks; returns an empty Method when there is none.
    using Resolver =
        std::function<Method(const std::string& classPath, const std::string& name, const std::string& signature)>;
    // Shows a message box: message, then title.
    using MessageBoxPresenter = std::function<void(const std::string& message, const std::string& title)>;

    // Records calls and message boxes in `events`.
    explicit HostBridge(EventLog& events);

    // Registers (or replaces) the method under the triple.
    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        Method method);
    // Removes the method under the triple, if any.
    void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    // True when a call with this triple would find a method.
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;
    // Asks `resolver` for triples the registry lacks (empty: no resolver).
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    // Calls the method under the triple with args; false, and nothing done, when none is found or
    // the signature takes a different number of arguments.
    bool call(const std::string& classPath, const std::string& name, const std::string& signature,
              const std::vector<std::string>& args = {});

    // Shows a message box through the platform's presenter (recorded even when there is none).
    void showMessageBox(const std::string& message, const std::string& title);
    // Sets the platform's message box presenter (empty: none, as headless).
    void setMessageBoxPresenter(MessageBoxPresenter presenter) { presenter_ = std::move(presenter); }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    Method find(const std::string& classPath, const std::string& name, const std::string& signature) const;

    EventLog& events_;
    std::map<Key, Method> methods_;
    Resolver resolver_;
    MessageBoxPresenter presenter_;
};

} // namespace engine
