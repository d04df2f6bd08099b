#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Quiet and fast when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-libav gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad gstreamer1.0-tools libgstreamer1.0-dev
  ffmpeg
  libespeak-ng-dev espeak-ng-data espeak-ng
  libmp3lame0 libmp3lame-dev
  zlib1g-dev libminizip-dev
  libopencc-dev opencc
  libcurl4-openssl-dev libssl-dev
  libpugixml-dev lame mpg123 libmpg123-dev libbenchmark-dev
  fonts-noto-cjk fonts-liberation2 fonts-dejavu-core
  libgtest-dev libgmock-dev googletest
  xvfb xauth openbox x11-apps
  libasound2-dev
  pulseaudio pulseaudio-utils
  qt6-translations-l10n

)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
