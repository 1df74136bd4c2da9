#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    libsdl2-dev liblua5.1-0-dev libfreetype-dev libpng-dev zlib1g-dev libjpeg-dev
    libgl-dev libgl1-mesa-dri libexpat1-dev fonts-dejavu-core fonts-dejavu-extra
    libgtest-dev libbenchmark-dev xvfb
)
if [[ "${QM_WITH_FUZZ:-1}" == 1 ]]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
