#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and packages it with CPack, then
# checks them as a desktop, man and dpkg read them.
# Arguments: build folder, cmake, cpack, the build's karvel-net, the
# program's library folder under the prefix, the application id, the package's
# name, the project's version, the source's LICENSE.
set -euo pipefail
build=$1 cmake=$2 cpack=$3 built_net=$4 libdir=$5 id=$6 package=$7 version=$8 license=$9

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 MANWIDTH=100
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

installed=(
  bin/KarvelP
  bin/karvel-net
  $libdir/libkarvel-core.so
  $libdir/libkarvel-pdf.so
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/man/man1/KarvelP.1
  share/man/man1/karvel-net.1
  share/doc/$package/copyright
)
for f in "${installed[@]}"; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
for size in 48 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || continue
  got=$(identify -format '%wx%h' "$png")
  [[ $got == "${size}x${size}" ]] || fail "icon ${size}x${size} is $got"
done

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $out ]]; then
  fail "desktop-file-validate: $out"
fi
# Anything above a note fails, pedantic ones included.
if ! appstreamcli validate --pedantic --no-net --explain \
  "$metainfo" >"$tmp/appstream" 2>&1 || grep -qE '^[A-HJ-Z]: ' "$tmp/appstream"; then
  fail "appstreamcli validate --pedantic: $(cat "$tmp/appstream")"
fi

# What the entry and the metainfo name must be what was installed.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon_name.svg ]] || fail "Icon=$icon_name is not an installed icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
for binary in KarvelP karvel-net; do
  grep -q "<binary>$binary</binary>" "$metainfo" || fail "the metainfo does not provide $binary"
done

for page in KarvelP karvel-net; do
  file=$prefix/share/man/man1/$page.1
  [[ -f $file ]] || continue
  if ! man --warnings=all -l "$file" >"$tmp/$page.txt" 2>"$tmp/$page.err" || [[ -s $tmp/$page.err ]]; then
    fail "man $page.1: $(cat "$tmp/$page.err")"
  fi
  grep -q '^SEE ALSO' "$tmp/$page.txt" || fail "man $page.1 did not render"
done

# The licence: LICENSE is the GPL's version 3, which the machine-readable
# copyright file names for every file, with the licences of the libraries the
# programs link.
cmp -s "$license" /usr/share/common-licenses/GPL-3 || fail "$license is not the text of the GPL version 3"
copyright=$prefix/share/doc/$package/copyright
if [[ -f $copyright ]]; then
  [[ $(head -n 1 "$copyright") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
    fail "the copyright file is not machine-readable: $(head -n 1 "$copyright")"
  all_files=$(awk -v RS= '/(^|\n)Files: \*(\n|$)/' "$copyright")
  [[ $(sed -n 's/^License: //p' <<<"$all_files") == GPL-3.0+ ]] ||
    fail "the copyright file does not give Files: * the licence GPL-3.0+: $all_files"
  grep -q '/usr/share/common-licenses/GPL-3"' <<<"$all_files" || fail "the copyright file does not point to the GPL's text"
  for name in dxflib GPL-2+ 'Qt 6' LGPL-3; do
    grep -qF -- "$name" "$copyright" || fail "the copyright file does not name $name"
  done
fi

# The installed program runs on its own and answers as the built one.
net=$prefix/bin/karvel-net
if ! "$net" 71.8 224.1 53.8 --svg "$tmp/net.svg" >"$tmp/net.out" 2>"$tmp/net.err"; then
  fail "karvel-net 71.8 224.1 53.8 failed: $(cat "$tmp/net.err")"
fi
"$built_net" 71.8 224.1 53.8 >"$tmp/built.out" 2>/dev/null || true
[[ -s $tmp/net.out ]] && cmp -s "$tmp/net.out" "$tmp/built.out" ||
  fail "installed karvel-net printed something else than the built one: $(cat "$tmp/net.out")"
grep -q '<svg' "$tmp/net.svg" 2>/dev/null || fail "installed karvel-net wrote no SVG"

# A PDF loads the installed plugin, found from the program's own place: run
# from the prefix and through a symbolic link elsewhere, from another folder,
# with a platform set that has no display.
ln -s "$net" "$tmp/linked-karvel-net"
for program in "$net" "$tmp/linked-karvel-net"; do
  rm -f "$tmp/net.pdf"
  if ! (cd / && QT_QPA_PLATFORM=xcb DISPLAY= "$program" 71.8 224.1 53.8 --pdf "$tmp/net.pdf" >/dev/null 2>"$tmp/pdf.err"); then
    fail "$program --pdf failed: $(cat "$tmp/pdf.err")"
  fi
  [[ $(head -c 4 "$tmp/net.pdf" 2>/dev/null) == %PDF ]] || fail "$program wrote no PDF"
done
# Without the plugin, a PDF is a clear error and nothing else changes.
mv "$prefix/$libdir/libkarvel-pdf.so" "$tmp/away.so"
"$net" 71.8 224.1 53.8 --pdf "$tmp/none.pdf" >/dev/null 2>"$tmp/pdf.err" && fail "a PDF without its plugin succeeded"
grep -q "PDF" "$tmp/pdf.err" || fail "no clear message without the plugin: $(cat "$tmp/pdf.err")"
[[ ! -e $tmp/none.pdf ]] || fail "a PDF was written without its plugin"
"$net" 71.8 224.1 53.8 --json >/dev/null || fail "karvel-net --json needs the PDF plugin"
mv "$tmp/away.so" "$prefix/$libdir/libkarvel-pdf.so"
# Neither program searches the current folder for libraries.
for binary in "$prefix/bin/KarvelP" "$prefix/bin/karvel-net" "$prefix/$libdir"/*.so; do
  runpath=$(readelf -d "$binary" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
  [[ -z $runpath || ":$runpath:" != *::* ]] || fail "$binary searches the current folder: [$runpath]"
  [[ $runpath == '$ORIGIN'* || -z $runpath ]] || fail "$binary has a path outside the install: [$runpath]"
done
# The window's picture from the installed KarvelP, without a display.
QT_QPA_PLATFORM=xcb DISPLAY= "$prefix/bin/KarvelP" --png "$tmp/net.png" --size 400x300 71.8 224.1 53.8 2>"$tmp/png.err" ||
  fail "KarvelP --png failed: $(cat "$tmp/png.err")"
[[ $(identify -format '%wx%h' "$tmp/net.png" 2>/dev/null) == 400x300 ]] || fail "KarvelP --png wrote no 400x300 picture"

# Every option the usage and the help's list name has its own entry under
# OPTIONS with a default; the help's last lines name KarvelP's --png.
"$net" --help >"$tmp/help" 2>&1 || true
sed -n '/usage:/,/^$/p; /^  --/p' "$tmp/help" >"$tmp/usage"
mapfile -t usage_options < <(grep -oE -- '--[a-z][a-z0-9-]*' "$tmp/usage" | sort -u)
((${#usage_options[@]})) || fail "no options found in the usage: $(cat "$tmp/help")"
awk '
  /^\.(SH|TP)/ { if (option != "") print option, has_default; option = "" }
  /^\.SH/ { in_options = ($2 == "OPTIONS") }
  in_options && previous == ".TP" && /^\.B[IR]? \\-\\-/ {
    option = $2; gsub(/\\-/, "-", option); has_default = "no"
  }
  option != "" && /Default:/ { has_default = "yes" }
  { previous = $1 }
  END { if (option != "") print option, has_default }
' "$prefix/share/man/man1/karvel-net.1" >"$tmp/entries"
for option in "${usage_options[@]}"; do
  if ! grep -q -- "^$option " "$tmp/entries"; then
    fail "karvel-net.1 has no entry for $option"
  elif ! grep -q -- "^$option yes$" "$tmp/entries"; then
    fail "karvel-net.1 gives no default for $option"
  fi
done

# One version: the project's, both programs' and the metainfo's newest
# release's (the package's below). KarvelP answers before it needs a display.
for program in karvel-net KarvelP; do
  if ! QT_QPA_PLATFORM=xcb DISPLAY= WAYLAND_DISPLAY= "$prefix/bin/$program" --version >"$tmp/version" 2>"$tmp/version.err"; then
    fail "$program --version failed: $(cat "$tmp/version.err")"
  elif ! printf '%s %s\n' "$program" "$version" | cmp -s - "$tmp/version" || [[ -s $tmp/version.err ]]; then
    fail "$program --version printed '$(cat "$tmp/version")' and '$(cat "$tmp/version.err")', not '$program $version'"
  fi
done
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2 | sort -V | tail -n 1) || true
[[ $newest == "$version" ]] || fail "the metainfo's newest release is $newest, the project $version"

# The package holds exactly the installed files, and names what is loaded at
# run time besides the linked libraries.
(cd "$tmp" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$tmp"/deb/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  fail "cpack made ${#debs[@]} packages: ${debs[*]}"
else
  deb=${debs[0]}
  dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $6 }' | sed 's|^\./usr/||' | sort >"$tmp/packaged"
  (cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$tmp/installed"
  diff "$tmp/installed" "$tmp/packaged" >"$tmp/diff" ||
    fail "the package's files differ from the install (< install only, > package only): $(cat "$tmp/diff")"

  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-ipafont-gothic; do
    grep -qE "(^|, *)$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed: $depends"
  done
  packaged_version=$(dpkg-deb -f "$deb" Version)
  [[ $packaged_version == "$version" ]] || fail "the package is version $packaged_version, the project $version"
  # Who and where, the same in the package as in the metainfo and the copyright file.
  homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo") || true
  [[ -n $homepage && $(dpkg-deb -f "$deb" Homepage) == "$homepage" ]] ||
    fail "the package's homepage is '$(dpkg-deb -f "$deb" Homepage)', the metainfo's '$homepage'"
  contact=$(sed -n 's/^Upstream-Contact: //p' "$copyright" 2>/dev/null) || true
  [[ -n $contact && $(dpkg-deb -f "$deb" Maintainer) == "$contact" ]] ||
    fail "the package's maintainer is '$(dpkg-deb -f "$deb" Maintainer)', the copyright file's contact '$contact'"
fi

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "installed and packaged: ${#installed[@]} files, options ${usage_options[*]}"
