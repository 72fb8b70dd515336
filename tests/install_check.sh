#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# the program, its desktop entry, icon, file type and AppStream data, each
# validated by the tools desktops use; then builds the Debian package and lists it.
set -euo pipefail
build=${1:?usage: install_check.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
id=com.quillomark.quillocalc
share=$work/usr/share
for f in "$work/usr/bin/quillocalc" "$share/applications/$id.desktop" "$share/metainfo/$id.metainfo.xml" \
         "$share/mime/packages/$id.xml" "$share/icons/hicolor/scalable/apps/$id.svg" \
         "$share/doc/quillocalc/copyright" "$share/doc/quillocalc/changelog.gz"; do
  [ -f "$f" ] || fail "not installed: ${f#$work}"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}px icon"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is $(file -b "$png")"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -q '^MimeType=application/x-quillocalc-calculator-file;$' "$share/applications/$id.desktop" || fail "MimeType"
appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml" || fail "AppStream metainfo"
# The release's date is the changelog's, not the day of a build.
released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$(dirname "$0")/../data/changelog" | head -1)" +%F)
grep -q "<release version=\"[0-9.]*\" date=\"$released\"/>" "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream release date is not the changelog's ($released)"
xmllint --noout "$share/mime/packages/$id.xml" || fail "MIME type"
xmllint --noout "$share/icons/hicolor/scalable/apps/$id.svg" || fail "SVG icon"
grep -q '<glob pattern="\*.cal"/>' "$share/mime/packages/$id.xml" || fail "glob"
! grep -q '<magic' "$share/mime/packages/$id.xml" || fail "the type must be known by its name alone"
"$work/usr/bin/quillocalc" --version | grep -qx "quillocalc [0-9.]*" || fail "--version of the installed program"
# No display: said plainly, status 1 (not the toolkit's abort).
status=0
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/quillocalc" 2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] && grep -q "cannot connect to the display" <<<"$said" || fail "no display gave status $status: $said"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack"
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" > "$work/contents"
for path in ./usr/bin/quillocalc ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
            ./usr/share/mime/packages/$id.xml ./usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q libqt6widgets6 || fail "Depends computed by dpkg-shlibdeps lacks Qt: $depends"
file "$work/usr/bin/quillocalc" >/dev/null
dpkg-deb -x "$deb" "$work/unpacked"
file "$work/unpacked/usr/bin/quillocalc" | grep -q ', stripped' || fail "the packaged program is not stripped"
# lintian's errors fail the check; its warnings are listed.
lintian --tag-display-limit 0 "$deb" > "$work/lintian" 2>&1 || true
cat "$work/lintian"
! grep -q '^E: ' "$work/lintian" || fail "lintian found errors"
echo "installed and packaged: $(basename "$deb"), $(wc -l < "$work/contents") entries; Depends: $depends"
