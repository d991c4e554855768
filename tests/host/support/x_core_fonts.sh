#!/usr/bin/env bash
# Makes a folder of X core fonts (Debian's xfonts-base, indexed with xfonts-utils' mkfontscale)
# without installing them on the machine, and prints it: the window tests run as on a desktop
# with xfonts-base when GLIMMERLY_XVFB_FONTS names it.
#
#   GLIMMERLY_XVFB_FONTS=$(tests/host/support/x_core_fonts.sh DIR) ctest --preset debug -R host
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
fonts=$dir/root/usr/share/fonts/X11/misc
if [ ! -s "$fonts/fonts.dir" ]; then
  (cd "$dir" && apt-get download xfonts-base xfonts-utils libfontenc1 >&2)
  for deb in "$dir"/*.deb; do dpkg-deb -x "$deb" "$dir/root"; done
  LD_LIBRARY_PATH="$(echo "$dir"/root/usr/lib/*-linux-gnu)" "$dir/root/usr/bin/mkfontscale" -b -s -l "$fonts"
  cp "$dir/root/etc/X11/fonts/misc/xfonts-base.alias" "$fonts/fonts.alias"
fi
echo "$fonts"
