# Private apt configurations for the Android build: Debian source packages (deb-src) and arm64
# binary packages, fetched into the cache without touching the system's sources or architectures.
# Sourced by scripts/android.sh; needs CACHE set.

APT_DIR="$CACHE/apt"

# Writes the private configuration once and refreshes its lists when they are missing.
android_apt_setup() {
    mkdir -p "$APT_DIR"/{lists/partial,archives/partial,etc/sources.list.d,etc/preferences.d}
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat > "$APT_DIR/etc/sources.list" <<SRC
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb [arch=arm64 signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb [arch=arm64 signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb [arch=arm64 signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
SRC
    cat > "$APT_DIR/apt.conf" <<CONF
Dir::Etc::SourceList "$APT_DIR/etc/sources.list";
Dir::Etc::SourceParts "$APT_DIR/etc/sources.list.d";
Dir::Etc::Preferences "$APT_DIR/etc/preferences";
Dir::Etc::PreferencesParts "$APT_DIR/etc/preferences.d";
Dir::State::Lists "$APT_DIR/lists";
Dir::State::status "$APT_DIR/status";
Dir::Cache "$APT_DIR/cache";
Dir::Cache::archives "$APT_DIR/archives";
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
Acquire::Languages "none";
APT::Sandbox::User "root";
CONF
    touch "$APT_DIR/status"
    mkdir -p "$APT_DIR/cache"
    if ! ls "$APT_DIR/lists/"*Sources* >/dev/null 2>&1; then
        APT_CONFIG="$APT_DIR/apt.conf" apt-get update -qq
    fi
}

# Downloads Debian source package $1 into $CACHE/dl/$1 (once) and prints that folder; the
# callers unpack only the parts they use from its orig tarball.
android_apt_source() {
    local pkg=$1 dest="$CACHE/dl/$1"
    if [ ! -f "$dest/.done" ]; then
        rm -rf "$dest" && mkdir -p "$dest"
        (cd "$dest" && APT_CONFIG="$APT_DIR/apt.conf" apt-get source -qq --download-only "$pkg" >&2)
        touch "$dest/.done"
    fi
    echo "$dest"
}

# Prints the orig tarball of a downloaded source package folder.
android_orig_tarball() {
    ls "$1"/*.orig.tar.* | head -1
}

# Downloads arm64 binary package $1 and unpacks it into $CACHE/deb/$1 (once); prints that folder.
android_apt_arm64() {
    local pkg=$1 dest="$CACHE/deb/$1"
    if [ ! -f "$dest/.done" ]; then
        rm -rf "$dest" && mkdir -p "$dest/dl"
        (cd "$dest/dl" && APT_CONFIG="$APT_DIR/apt.conf" apt-get download -qq "$pkg:arm64" >&2)
        dpkg-deb -x "$dest"/dl/*.deb "$dest/root"
        touch "$dest/.done"
    fi
    echo "$dest/root"
}
