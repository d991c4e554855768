#pragma once

#include <array>

// The host activity's static methods the game calls, by name and signature: the one list that the
// game's calls (AdmobHelper) and every host's registrations use.
struct HostMethod {
    const char* name;
    const char* signature;
};

namespace host_methods {
inline constexpr HostMethod showAd{"showAd", "()V"};
inline constexpr HostMethod hideAd{"hideAd", "()V"};
inline constexpr HostMethod loadAdmob{"loadAdmob", "()V"};
inline constexpr HostMethod showMoreApps{"showMoreApps", "(Ljava/lang/String;)V"};
inline constexpr HostMethod saveImage{"SaveImageAndroidJNI", "()V"};
inline constexpr HostMethod shareImage{"ShareImageJNI", "()V"};

inline constexpr std::array<HostMethod, 6> all{showAd, hideAd, loadAdmob, showMoreApps, saveImage, shareImage};
} // namespace host_methods
