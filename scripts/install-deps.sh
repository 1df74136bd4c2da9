#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing. The test
# tools (QM_WITH_TESTS) and the fuzzing compiler (QM_WITH_FUZZ) come too
# unless set to 0: ./run.sh sets both to 0, ./test.sh the fuzzing compiler
# and scripts/fuzz.sh the test tools.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    libsdl2-dev liblua5.1-0-dev libfreetype-dev libpng-dev zlib1g-dev libjpeg-dev
    libgl-dev libgl1-mesa-dri libexpat1-dev fonts-dejavu-core fonts-dejavu-extra
)
if [[ "${QM_WITH_TESTS:-1}" == 1 ]]; then
    packages+=(libgtest-dev libbenchmark-dev xvfb lld)
fi
if [[ "${QM_WITH_FUZZ:-1}" == 1 ]]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

# One query for all: packages dpkg has never heard of are simply not listed.
declare -A installed=()
while read -r package state; do
    [[ "$state" == installed ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for package in "${packages[@]}"; do
    [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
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
