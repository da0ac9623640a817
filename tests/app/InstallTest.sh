#!/usr/bin/env bash
# The installed game, as a packager would lay it out: installs the build into
# a temporary folder (DESTDIR) and checks what lands there.
#   InstallTest.sh BUILD_DIR DESTDIR install    installs (the other steps need it first)
#   InstallTest.sh BUILD_DIR DESTDIR runs       the installed program starts headless from there
#   InstallTest.sh BUILD_DIR DESTDIR desktop    desktop-file-validate on the desktop entry
#   InstallTest.sh BUILD_DIR DESTDIR metainfo   appstreamcli validate on the metainfo and the tree
# A missing validator skips its step (exit 77) with a message saying which package has it.
set -euo pipefail
build=$1 dest=$2 step=$3
id=example.snackshift.SnackShift
prefix=/usr
root="$dest$prefix"
# The languages of the catalogues (po/LINGUAS).
languages=$(sed 's/#.*//' "$(dirname "$0")/../../po/LINGUAS" | tr -s ' \t\n' ' ')

fail() { echo "FAILED: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
must_exist() { for f in "$@"; do [ -e "$f" ] || fail "not installed: ${f#"$dest"}"; done; }
# The width and height stored in a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

case "$step" in
  install)
    rm -rf "$dest"
    DESTDIR="$dest" "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
    must_exist "$root/bin/snackshift" "$root/share/snackshift/assets/scenes/build.json" \
      "$root/share/applications/$id.desktop" "$root/share/metainfo/$id.metainfo.xml" \
      "$root/share/man/man6/snackshift.6.gz" "$root/share/icons/hicolor/scalable/apps/$id.svg" \
      "$root/share/doc/snackshift/copyright" "$root/share/doc/snackshift/changelog.gz"
    for code in $languages; do must_exist "$root/share/locale/$code/LC_MESSAGES/snackshift.mo"; done
    for size in 16 22 24 32 48 64 128 256 512; do
      png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
      must_exist "$png"
      [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
    done
    page=$(zcat "$root/share/man/man6/snackshift.6.gz")
    grep -q -- '--data-dir' <<<"$page" && fail "the man page has unescaped hyphens"
    grep -q '\\-\\-data\\-dir' <<<"$page" || fail "the man page lacks --data-dir"
    # Both licences, in full.
    for text in "License: MIT" "Permission is hereby granted" "License: CC-BY-4.0" "Section 8 -- Interpretation."; do
      grep -qF "$text" "$root/share/doc/snackshift/copyright" || fail "the copyright file lacks \"$text\""
    done
    echo "installed into $dest"
    ;;
  runs)
    program="$root/bin/snackshift"
    version=$("$program" --version)
    [[ "$version" =~ ^snackshift\ [0-9]+\.[0-9]+ ]] || fail "--version printed \"$version\""
    run=$(mktemp -d)
    trap 'rm -rf "$run"' EXIT
    # Nothing points at the source tree: the program finds its assets beside itself.
    env -u SNACKSHIFT_ASSETS XDG_CACHE_HOME="$run/cache" "$program" --headless --quiet --data-dir "$run/data" \
      --screenshot "$run/menu.png" || fail "the installed program exited with status $?: $(cat "$run/data/log.txt")"
    grep -qF "assets $root/share/snackshift/assets," "$run/data/log.txt" ||
      fail "the installed program did not use the installed assets: $(grep 'assets' "$run/data/log.txt")"
    [ "$(png_size "$run/menu.png")" = "1280x720" ] || fail "no 1280x720 screenshot from the installed program"
    # And speaks German from the installed catalogue.
    env -u SNACKSHIFT_LOCALE XDG_CACHE_HOME="$run/cache" "$program" --headless --quiet --data-dir "$run/data" \
      --language de --frames 1 || fail "the installed program did not start in German: $(cat "$run/data/log.txt")"
    grep -qF "messages from $root/share/locale/de/LC_MESSAGES/snackshift.mo" "$run/data/log.txt" ||
      fail "the installed program did not read the installed catalogue: $(grep 'language' "$run/data/log.txt")"
    echo "$version runs from $root/bin with the assets in $root/share/snackshift/assets, in every language"
    ;;
  desktop)
    command -v desktop-file-validate >/dev/null ||
      skip "desktop-file-validate is missing (Debian package desktop-file-utils)"
    desktop-file-validate "$root/share/applications/$id.desktop"
    for code in $languages; do
      for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$code\]=" "$root/share/applications/$id.desktop" || fail "the desktop entry has no $key[$code]"
      done
    done
    echo "desktop entry valid, in $languages"
    ;;
  metainfo)
    command -v appstreamcli >/dev/null || skip "appstreamcli is missing (Debian package appstream)"
    appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
    for code in $languages; do
      for element in summary p; do
        grep -q "<$element xml:lang=\"$code\">" "$root/share/metainfo/$id.metainfo.xml" ||
          fail "the metainfo has no $element in $code"
      done
    done
    # The whole tree too: the desktop entry the metainfo names must be there.
    appstreamcli validate-tree --no-net "$root"
    ;;
  *)
    fail "unknown step $step"
    ;;
esac
