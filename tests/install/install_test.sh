#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix elsewhere, puts
# the build folder's images out of reach, then starts the installed copy
# headless and checks its screenshot and its desktop files.
#   install_test.sh SOURCE_DIR BUILD_DIR BINDIR DATADIR APP_ID PNG_CHECK DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -euo pipefail
src=$1 build=$2 bindir=$3 datadir=$4 app=$5 png_check=$6 validate_desktop=$7 appstream=$8

fail() { echo "install test: $*" >&2; exit 1; }
[ -n "$validate_desktop" ] || fail "desktop-file-validate is missing (Debian: desktop-file-utils)"
[ -n "$appstream" ] || fail "appstreamcli is missing (Debian: appstream)"

tmp=$(mktemp -d)
hidden="$build/images.hidden-by-install-test"
restore() {
    if [ -d "$hidden" ]; then mv "$hidden" "$build/images"; fi
    rm -rf "$tmp"
}
trap restore EXIT

# Stripped, as a package is: what is left of the checkout's paths is in the code.
cmake --install "$build" --prefix "$tmp/installed" --strip >/dev/null
# The installed copy must not depend on the place it was installed to.
mv "$tmp/installed" "$tmp/moved"
root=$tmp/moved
for f in "$bindir/skyzupo" "$datadir/images/zupoanim.svg" "$datadir/icon.svg" \
    "share/applications/$app.desktop" "share/icons/hicolor/scalable/apps/$app.svg" \
    "share/metainfo/$app.metainfo.xml" share/man/man6/skyzupo.6; do
    [ -f "$root/$f" ] || fail "not installed: $f"
done
# A PNG icon for every size a menu asks for, each as big as its folder says
# (a PNG's width and height are the big-endian words at bytes 16 and 20).
for size in 16 24 32 48 64 128 256 512; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/$app.png"
    [ -f "$png" ] || fail "not installed: the ${size} px icon"
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$w $h" = "$size $size" ] || fail "the ${size} px icon is $w x $h"
done
# The manual page formats without a warning and gives every option --help
# has an entry of its own, with the same value name (CLI11's stand-in TEXT is
# no name to match). An entry starts a line at the page's first indent.
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$root/share/man/man6/skyzupo.6" 2>&1 >/dev/null)
[ -z "$man_text" ] || fail "the manual page has warnings: $man_text"
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/share/man/man6/skyzupo.6" 2>/dev/null | sed 's/‐/-/g')
options=$("$root/$bindir/skyzupo" --help |
    sed -n 's/^ *\(-[a-z],\)\{0,1\}\(--[a-z-]*\)\( [A-Z][A-Za-z:]*\)\{0,1\}.*/\2\3/p')
[ "$(wc -l <<<"$options")" -ge 10 ] || fail "--help lists too few options: $options"
while read -r option value; do
    [ -z "$value" ] || [[ "$value" == TEXT* ]] || option="$option $value"
    grep -qE -- "^ {7}(-[a-z], )?$option( |\$)" <<<"$man_text" ||
        fail "the manual page has no entry for $option"
done <<<"$options"

# Images must come from the install, never from a path of the checkout.
if strings -n 8 "$root/$bindir/skyzupo" |
    grep -Fx -e "$src" -e "$src/assets" -e "$src/assets/images" -e "$build" -e "$build/images"; then
    fail "the installed game names a folder of the checkout"
fi
mv "$build/images" "$hidden"
mkdir "$tmp/data"
"$root/$bindir/skyzupo" --headless --frames 40 --data-dir "$tmp/data" \
    --screenshot "30:$tmp/shot.png" || fail "the installed game did not run"
"$png_check" "$tmp/shot.png" 480 800 || fail "the screenshot is not a picture of the game"

# Every screenshot the AppStream file names is in packaging/screenshots/ and
# is a picture of the game.
shots=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$root/share/metainfo/$app.metainfo.xml")
[ "$(wc -w <<<"$shots")" -ge 4 ] || fail "the metainfo names too few screenshots: $shots"
for shot in $shots; do
    png="$src/packaging/screenshots/$shot"
    [ -f "$png" ] || fail "the metainfo names $shot, which packaging/screenshots/ lacks"
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    "$png_check" "$png" "$w" "$h" >/dev/null || fail "$shot is not a picture of the game"
done

"$validate_desktop" "$root/share/applications/$app.desktop" || fail "the .desktop file is invalid"
"$appstream" validate --pedantic --no-net "$root/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo file is invalid"
