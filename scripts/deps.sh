#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the project needs to build, run and test.
# Idempotent: does nothing when all packages are present.
set -euo pipefail

PACKAGES=(
    # toolchain
    g++ make cmake pkg-config ccache git
    # libraries
    libwxgtk3.2-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
    unixodbc-dev odbcinst libsqliteodbc odbc-mdbtools sqlite3 libsecret-1-dev
    # GUI tests, screenshots, German locale
    xvfb xauth xdotool imagemagick locales fonts-dejavu-core
    # a window manager for the dialog tests, and xprop to see it is ready
    openbox x11-utils
    # shared material catalogue tests
    postgresql odbc-postgresql
    # German texts of the toolkit's own dialogs
    wx3.2-i18n
    # JSON output of tkv-calc
    nlohmann-json3-dev
    # fuzz target (clang with libFuzzer); the formatting check
    clang libclang-rt-14-dev libfuzzer-14-dev clang-format-14
    # page output without a display
    libcairo2-dev libpango1.0-dev poppler-utils
    # install, icons and the Debian package
    librsvg2-bin dpkg-dev fakeroot file desktop-file-utils appstream shared-mime-info
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# German locale for the locale tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
