#!/usr/bin/env bash
# Installs the build into a temporary prefix and packages it with CPack, then
# checks them as a desktop, man and dpkg read them.
# Arguments: build folder, cmake, cpack, the build's karvel-net.
set -euo pipefail
build=$1 cmake=$2 cpack=$3 built_net=$4
id=org.karvel.KarvelP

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
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/man/man1/KarvelP.1
  share/man/man1/karvel-net.1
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
appstreamcli validate --no-net --explain "$metainfo" >"$tmp/appstream" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/appstream")"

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

# The installed program runs on its own and answers as the built one.
net=$prefix/bin/karvel-net
if ! "$net" 71.8 224.1 53.8 --svg "$tmp/net.svg" >"$tmp/net.out" 2>"$tmp/net.err"; then
  fail "karvel-net 71.8 224.1 53.8 failed: $(cat "$tmp/net.err")"
fi
"$built_net" 71.8 224.1 53.8 >"$tmp/built.out" 2>/dev/null || true
[[ -s $tmp/net.out ]] && cmp -s "$tmp/net.out" "$tmp/built.out" ||
  fail "installed karvel-net printed something else than the built one: $(cat "$tmp/net.out")"
grep -q '<svg' "$tmp/net.svg" 2>/dev/null || fail "installed karvel-net wrote no SVG"

# Every option the usage names has its own entry under OPTIONS with a default.
"$net" --help >"$tmp/usage" 2>&1 || true
mapfile -t usage_options < <(grep -oE -- '--[a-z][a-z0-9-]*' "$tmp/usage" | sort -u)
((${#usage_options[@]})) || fail "no options found in the usage: $(cat "$tmp/usage")"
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
  version=$(dpkg-deb -f "$deb" Version)
  newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  [[ $newest == "$version" ]] || fail "the package is version $version, the metainfo's newest release $newest"
fi

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "installed and packaged: ${#installed[@]} files, options ${usage_options[*]}"
