#!/usr/bin/env bash
# Builds the Debian package from a copy of the checkout as a packager would,
# runs lintian on it, unpacks it into a temporary root and starts the
# unpacked game headless, then builds it again in another folder, later, under
# another time zone and umask, and wants byte-identical .debs.
#   package_test.sh SOURCE_DIR PNG_CHECK DESKTOP_FILE_VALIDATE APPSTREAMCLI
# Two full builds take minutes: it runs in CI (CI=true) or when
# SKYZUPO_PACKAGE_TEST=1, and is skipped (exit 77) otherwise.
set -euo pipefail
src=$1 png_check=$2 validate_desktop=$3 appstream=$4

skip() { echo "package test skipped: $*"; exit 77; }
fail() { echo "package test: $*" >&2; exit 1; }
if [ "${CI:-}" != "true" ] && [ "${SKYZUPO_PACKAGE_TEST:-}" != "1" ]; then
    skip "two package builds take minutes; set SKYZUPO_PACKAGE_TEST=1 (CI runs it)"
fi
command -v dpkg-buildpackage >/dev/null || skip "dpkg-buildpackage is missing (Debian: dpkg-dev)"
command -v dh >/dev/null || skip "dh is missing (Debian: debhelper)"
command -v lintian >/dev/null || fail "lintian is missing (Debian: lintian)"
[ -n "$validate_desktop" ] || fail "desktop-file-validate is missing (Debian: desktop-file-utils)"
[ -n "$appstream" ] || fail "appstreamcli is missing (Debian: appstream)"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
jobs=${JOBS:-$(nproc)}

# The checkout's own files, committed or not, and nothing it has built.
copy_source() { # destination
    mkdir -p "$1"
    if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$src" ls-files -z -co --exclude-standard | (cd "$src" && tar --null -T - -cf -) |
            tar -xf - -C "$1"
    else
        tar -C "$src" --exclude='./build*' -cf - . | tar -xf - -C "$1"
    fi
}

build() { # folder, what dpkg-buildpackage builds (-b, or nothing for source too)
    copy_source "$1/skyzupo"
    (cd "$1/skyzupo" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
        dpkg-buildpackage -us -uc "${@:2}" >"$1/build.log" 2>&1) ||
        { tail -40 "$1/build.log" >&2; fail "dpkg-buildpackage failed in $1 (log above)"; }
}

echo "== build 1, source and binary"
build "$tmp/one"
deb=$(ls "$tmp"/one/skyzupo_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || fail "no .deb was made"
changes=$(ls "$tmp"/one/skyzupo_*.changes | head -1)

echo "== lintian"
lintian -EvIL +pedantic --fail-on error,warning \
    "$deb" "$changes" "$tmp"/one/skyzupo_*.dsc || fail "lintian reports errors or warnings (above)"

echo "== unpacked into a root of its own"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
for f in usr/games/skyzupo usr/share/games/skyzupo/images/zupoanim.svg \
    usr/share/games/skyzupo/icon.svg usr/share/man/man6/skyzupo.6.gz \
    usr/share/doc/skyzupo/copyright usr/share/doc/skyzupo/changelog.gz; do
    [ -f "$root/$f" ] || fail "not in the package: /$f"
done
# Debian's hardening: BIND_NOW and PIE in the dynamic section, the stack
# protector and FORTIFY's checked functions in the imports.
# (Read whole first: grep -q would cut readelf's pipe, and pipefail take it as a failure.)
dynamic=$(readelf -d "$root/usr/games/skyzupo")
imports=$(readelf --dyn-syms -W "$root/usr/games/skyzupo")
grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "linked without BIND_NOW"
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "not a PIE"
grep -q '__stack_chk_fail' <<<"$imports" || fail "built without the stack protector"
grep -q '__[a-z]*_chk@' <<<"$imports" || fail "built without FORTIFY_SOURCE"
depends=$(dpkg-deb -f "$deb" Depends)
for d in 'libsdl2-image-2.0-0 (>= 2.6.0)' 'libsdl2-ttf-2.0-0 (>= 2.20.0)' libsdl2-mixer-2.0-0 \
    fonts-comfortaa 'libsdl2-2.0-0 (>='; do
    grep -qF "$d" <<<"$depends" || fail "Depends does not name $d: $depends"
done
mkdir "$tmp/data"
"$root/usr/games/skyzupo" --headless --frames 40 --data-dir "$tmp/data" \
    --screenshot "30:$tmp/shot.png" || fail "the unpacked game did not run"
"$png_check" "$tmp/shot.png" 480 800 || fail "the unpacked game's screenshot is not the game"
"$validate_desktop" "$root/usr/share/applications/com.mossworks.skyzupo.desktop" ||
    fail "the .desktop file is invalid"
"$appstream" validate --pedantic --no-net \
    "$root/usr/share/metainfo/com.mossworks.skyzupo.metainfo.xml" || fail "the metainfo is invalid"

echo "== build 2, elsewhere and later"
sleep 2
(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 build "$tmp/another folder/two" -b)
for one in "$tmp"/one/*.deb; do
    two="$tmp/another folder/two/$(basename "$one")"
    [ -f "$two" ] || fail "the second build made no $(basename "$one")"
    if ! cmp -s "$one" "$two"; then
        diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") >&2 || true
        fail "$(basename "$one") differs between the two builds"
    fi
    echo "$(basename "$one"): the same bytes ($(md5sum <"$one" | cut -c1-32))"
done
