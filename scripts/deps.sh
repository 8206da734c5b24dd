#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when they are missing.
# As root it installs them; otherwise it prints the command to run and fails.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-l10n-tools qt6-tools-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  coinor-libclp-dev coinor-libcbc-dev libcsv-dev qt6-svg-dev
  clang libclang-rt-14-dev
  xvfb xauth imagemagick poppler-utils fonts-dejavu-core
  dpkg-dev binutils desktop-file-utils appstream shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
