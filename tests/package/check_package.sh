#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, checked from a temporary root:
#
#   check_package.sh SOURCE_DIR BUILD_DIR BUILD_TKV_CALC APP_ID
#
# cpack builds it; dpkg-deb unpacks it (never dpkg -i). Its control data,
# desktop entry, file type and AppStream data must validate; its copyright
# file names the licence; tkv-calc from the package computes as the build's;
# its maintainer scripts register the ODBC driver once and leave a foreign
# one alone; tkv-dodivi under Xvfb opens the file of its command line and
# registers the data source for the catalogue it finds in the package.
set -uo pipefail

src=${1:?} build=${2:?} build_calc=${3:?} app_id=${4:?}
example=$src/examples/aussenwand-tauwasser.tkv

tmp=$(mktemp -d /tmp/tkv-package.XXXXXX)
gui_pid=""
cleanup() {
    if [ -n "$gui_pid" ]; then kill "$gui_pid" 2>/dev/null; wait "$gui_pid" 2>/dev/null; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() { # description, command...
    local what=$1
    shift
    if ! out=$("$@" 2>&1); then
        fail "$what"
        echo "$out" | sed 's/^/    /'
    fi
}

# Nothing below may touch the machine's ODBC set-up or the user's home.
export HOME=$tmp/home
export ODBCSYSINI=$tmp/odbc
# What the maintainer scripts record of the entries they made.
export TKV_PACKAGE_STATE=$tmp/state
export ODBCINI=$tmp/odbc/user-odbc.ini
export XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$ODBCSYSINI"
: >"$ODBCSYSINI/odbcinst.ini"
: >"$ODBCSYSINI/odbc.ini"
if ! odbcinst -j | grep -q "DRIVERS\.*: $ODBCSYSINI/odbcinst.ini"; then
    echo "odbcinst does not take ODBCSYSINI; stopping before anything is registered"
    odbcinst -j
    exit 1
fi

# --- build and unpack
if ! cpack -G DEB -B "$tmp/cpack" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
deb=$(ls "$tmp"/cpack/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no .deb made"; exit 1; }
root=$tmp/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
dpkg-deb -e "$deb" "$tmp/control" || { echo "FAIL: dpkg-deb -e"; exit 1; }
echo "package: $(basename "$deb")"

# --- control data: what the binaries link, and what they need without linking
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsqliteodbc odbcinst unixodbc wx3.2-i18n fonts-dejavu-core \
    libwxgtk3.2-1 libwxbase3.2-1 libcairo2 libpangocairo-1.0-0 libodbc2; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tkv-dodivi ] || fail "package name"
for script in postinst postrm; do
    [ -x "$tmp/control/$script" ] || fail "$script missing or not executable"
done

# --- files, all below /usr
for f in usr/bin/tkv-dodivi usr/bin/tkv-calc \
    usr/share/tkv-dodivi/TKVHilfe1.hhp usr/share/tkv-dodivi/hilfe/index.html \
    usr/share/tkv-dodivi/Database/Baustoffe.mdb usr/share/tkv-dodivi/Database/baustoffe.sql \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/mime/packages/tkv-dodivi.xml "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/tkv-dodivi.1.gz usr/share/man/man1/tkv-calc.1.gz \
    usr/share/doc/tkv-dodivi/copyright; do
    [ -e "$root/$f" ] || fail "missing /$f"
done
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for size in 16 22 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    got=$(identify -format '%wx%h' "$png" 2>/dev/null)
    [ "$got" = "${size}x${size}" ] || fail "icon $size: ${got:-missing}"
done
[ "$(head -c 15 "$root/usr/share/tkv-dodivi/Database/Baustoffe.mdb")" = "SQLite format 3" ] ||
    fail "the catalogue is no SQLite file"
gzip -t "$root"/usr/share/man/man1/*.gz || fail "manual pages"

# --- the licence, machine-readable where Debian looks for it, and the same in
# the AppStream data
copyright=$root/usr/share/doc/tkv-dodivi/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$copyright" ||
    fail "copyright is not in the machine-readable format"
grep -q '^License: GPL-3.0-or-later$' "$copyright" || fail "copyright does not name GPL-3.0-or-later"
grep -q '/usr/share/common-licenses/GPL-3"\?\.\?$' "$copyright" ||
    fail "copyright does not point to /usr/share/common-licenses/GPL-3"
[ "$(stat -c %a "$copyright" 2>/dev/null)" = 644 ] || fail "copyright is not mode 644"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "metainfo's project_license"

# --- desktop integration validates and fits together
check "desktop entry" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
check "metainfo" appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
mkdir -p "$tmp/mime/packages"
cp "$root/usr/share/mime/packages/tkv-dodivi.xml" "$tmp/mime/packages/"
check "MIME type" update-mime-database "$tmp/mime"
grep -q '^50:application/x-tkv-bauteil:\*\.tkv$' "$tmp/mime/globs2" ||
    fail "*.tkv is not application/x-tkv-bauteil: $(cat "$tmp/mime/globs2" 2>/dev/null)"
desktop=$root/usr/share/applications/$app_id.desktop
grep -q '^MimeType=application/x-tkv-bauteil;$' "$desktop" || fail "desktop entry's MimeType"
grep -q '^Exec=tkv-dodivi %f$' "$desktop" || fail "desktop entry's Exec"
grep -q "^Icon=$app_id$" "$desktop" || fail "desktop entry's Icon"

# --- tkv-calc from the package computes as the build's, without a display
if ! diff <(env -u DISPLAY "$build_calc" --json "$example") \
    <(env -u DISPLAY "$root/usr/bin/tkv-calc" --json "$example") >"$tmp/json.diff"; then
    fail "tkv-calc --json differs from the build's"
    head -20 "$tmp/json.diff"
fi
check "tkv-calc --render from the package" env -u DISPLAY "$root/usr/bin/tkv-calc" \
    --render "$tmp/page.png" "$example"
[ "$(identify -format '%m' "$tmp/page.png" 2>/dev/null)" = PNG ] || fail "rendered page is no PNG"

# --- maintainer scripts: one registration, again nothing, then taken back
driver_name="Microsoft Access driver (*.mdb)"
driver_field() { odbcinst -q -d -n "$driver_name" 2>/dev/null | sed -n "s/^$1=//p"; }
check "postinst" "$tmp/control/postinst" configure
check "postinst again" "$tmp/control/postinst" configure
[ "$(basename "$(driver_field Driver)")" = libsqlite3odbc.so ] || fail "driver not registered"
[ "$(driver_field UsageCount)" = 1 ] || fail "usage count $(driver_field UsageCount) after two runs"
check "postrm" "$tmp/control/postrm" remove
[ -z "$(driver_field Driver)" ] || fail "postrm left the driver entry"

printf '[%s]\nDescription=Access\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmdbodbc.so\n' \
    "$driver_name" >"$ODBCSYSINI/odbcinst.ini"
cp "$ODBCSYSINI/odbcinst.ini" "$tmp/foreign.ini"
check "postinst beside a foreign driver" "$tmp/control/postinst" configure
check "postrm beside a foreign driver" "$tmp/control/postrm" remove
cmp -s "$ODBCSYSINI/odbcinst.ini" "$tmp/foreign.ini" || fail "a foreign driver entry was changed"
: >"$ODBCSYSINI/odbcinst.ini"

# --- tkv-dodivi: opens the file it is given; at the first start, asked,
# registers the data source for the packaged catalogue (the working
# directory has none).
"$tmp/control/postinst" configure >/dev/null
mkdir -p "$tmp/work"
cat >"$tmp/gui.sh" <<'GUI'
set -u
cd "$1/work"
"$2" "$3" >"$1/gui.log" 2>&1 &
pid=$!
echo "$pid" >"$1/gui.pid"
wait_window() { # name pattern, seconds
    local i id
    for ((i = 0; i < $2 * 10; ++i)); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}
status=0
if main=$(wait_window "^TKV-Dodivi 2003 - aussenwand-tauwasser\.tkv$" 30); then
    echo "title: $(xdotool getwindowname "$main")"
else
    echo "no main window titled with the file"
    status=1
fi
if box=$(wait_window "^Datenbank Zugriff$" 20); then
    xdotool windowfocus --sync "$box" key Return
    sleep 2
else
    echo "no question about the material database"
    status=1
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
GUI
if ! xvfb-run -a -s "-screen 0 1280x1024x24" bash "$tmp/gui.sh" "$tmp" \
    "$root/usr/bin/tkv-dodivi" "$example" >"$tmp/gui.out" 2>&1; then
    fail "tkv-dodivi from the package"
    sed 's/^/    /' "$tmp/gui.out" "$tmp/gui.log"
fi
catalogue=$root/usr/share/tkv-dodivi/Database/Baustoffe.mdb
registered=$(cat "$ODBCSYSINI/odbc.ini" "$ODBCINI" 2>/dev/null | sed -n 's/^Database=//p' | head -n 1)
[ "$registered" = "$catalogue" ] ||
    fail "data source points at '${registered}', not the packaged catalogue $catalogue"

if [ "$failures" -gt 0 ]; then
    echo "package: $failures fault(s)"
    exit 1
fi
echo "package: built, unpacked, valid and working from $root"
