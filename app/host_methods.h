#pragma once

#include <array>

// The contract between the game and its hosts: the host activity's static methods the game calls,
// by name and signature (the one list that the game's calls, AdmobHelper, and every host's
// registrations use), the photo's file and the "saved" message.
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
// The album's photos, by their names in the album (photo_album.h), each behind the grown-up's
// question.
inline constexpr HostMethod shareAlbumPhoto{"shareAlbumPhoto", "(Ljava/lang/String;)V"};
inline constexpr HostMethod deleteAlbumPhoto{"deleteAlbumPhoto", "(Ljava/lang/String;)V"};

inline constexpr std::array<HostMethod, 8> all{showAd,    hideAd,     loadAdmob,       showMoreApps,
                                               saveImage, shareImage, shareAlbumPhoto, deleteAlbumPhoto};

// The photo the game writes into the writable folder before it asks the host to save or share it.
inline constexpr const char* photoFile = "RenderedImage.jpg";
// The game's message once it has asked for the save; a host that learns the save failed shows the
// failure in its place.
inline constexpr const char* savedMessage = "Photo saved to File manager.";
} // namespace host_methods
