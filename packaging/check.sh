#!/usr/bin/env bash
# Checks the releases as a player gets them, after the two programs are built:
# the menu entry and the software-centre metadata validate, and no packaging
# file names a placeholder domain; the .deb passes lintian and unpacks with
# every file where it belongs, named with the build's version; the Windows zip holds the
# program alone; the installer installs silently under Wine into a Wine prefix of
# its own, the installed game starts, writes vennix.ini beside itself when its
# window is closed, and the uninstaller removes all of it again.
#
# VENNIX_NATIVE_BUILD and VENNIX_WINDOWS_BUILD name the build folders
# (build/native and build/windows by default); the version is the one each was
# configured with. Prints "N passed, N failed" last and exits non-zero when
# anything failed.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
native=${VENNIX_NATIVE_BUILD:-$root/build/native}
windows=${VENNIX_WINDOWS_BUILD:-$root/build/windows}
app_id=org.vennix.Vennix
source "$root/tools/lib/session.sh"

passed=0
failed=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vennix-package-check.XXXXXX")
log=$scratch/log

pass() {
  echo "ok   $1"
  passed=$((passed + 1))
}
fail() {
  echo "FAIL $1"
  failed=$((failed + 1))
}
# check WHAT COMMAND...: runs the command, shows its output when it fails.
check() {
  local what=$1
  shift
  if "$@" >"$log" 2>&1; then
    pass "$what"
  else
    fail "$what"
    sed 's/^/     /' "$log" | tail -n 40
  fi
}
# wait_for SECONDS COMMAND...: true as soon as the command succeeds, false when
# it has not within the time. Generous limits: CI may be a loaded machine.
wait_for() { session_wait "$@"; }
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" 2>/dev/null; }
section() { printf '\n-- %s\n' "$*"; }

own_prefix=
cleanup() {
  [ -n "$own_prefix" ] && WINEPREFIX=$own_prefix wineserver -k 2>/dev/null
  session_stop_xvfb
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# ---------------------------------------------------------------------------
section "menu entry and packaging files"
check "desktop-file-validate $app_id.desktop" desktop-file-validate "$here/$app_id.desktop"
# Addresses and links of the domains kept for examples and tests (example.com,
# .org, .net and .edu; the top-level domains .example, .invalid, .localhost and
# .test; localhost) lead nowhere: no packaging file may carry one. This script
# names them and is left out.
placeholder_domains() {
  ! grep -rniE --exclude=check.sh \
    -e 'example[.](com|org|net|edu)\b' \
    -e '(@|://)([a-z0-9-]+[.])*(example|invalid|localhost|test)\b' \
    "$@"
}
check "no placeholder domain in packaging/ or resources/" \
  placeholder_domains "$here" "$root/resources"

# ---------------------------------------------------------------------------
section "Debian package ($native)"
deb_dir=$(cache_value "$native" VENNIX_DIST_DIR)
deb=
if [ -n "$deb_dir" ] && version=$(session_version "$native"); then
  deb=$deb_dir/vennix_${version}_amd64.deb
  rm -f "$deb"
  check "the .deb is made (target package)" cmake --build "$native" --target package
fi

deb_files() {
  local tree=$1 missing=0 f
  for f in usr/bin/vennix \
    usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/vennix.svg \
    usr/share/man/man6/vennix.6.gz \
    usr/share/doc/vennix/copyright \
    usr/share/doc/vennix/changelog.gz; do
    [ -f "$tree/$f" ] || { echo "missing: /$f"; missing=1; }
  done
  [ -x "$tree/usr/bin/vennix" ] || { echo "not executable: /usr/bin/vennix"; missing=1; }
  return $missing
}
icon_sizes() {
  local tree=$1 bad=0 size icon got
  for size in 16 32 48 128; do
    icon=$tree/usr/share/icons/hicolor/${size}x$size/apps/vennix.png
    got=$(identify -format '%m %wx%h' "$icon" 2>&1)
    [ "$got" = "PNG ${size}x$size" ] || { echo "$icon: '$got', not PNG ${size}x$size"; bad=1; }
  done
  return $bad
}
# The dependencies come from the libraries the program links, through dpkg-shlibdeps.
deb_depends() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends) || return 1
  echo "Depends: $depends"
  [[ $depends == *libc6* && $depends == *libgtk-3-0* ]]
}
# Both are written from templates at configure time.
versions_named() {
  local tree=$1 bad=0 metainfo manual
  metainfo=$(cat "$tree/usr/share/metainfo/$app_id.metainfo.xml") || return 1
  manual=$(zcat "$tree/usr/share/man/man6/vennix.6.gz") || return 1
  grep -q "<release version=\"$version\"" <<<"$metainfo" ||
    { echo "the metadata's release is not $version"; bad=1; }
  grep -q "^\.TH VENNIX 6 .* \"Vennix $version\"" <<<"$manual" ||
    { echo "the manual page's title line does not name Vennix $version"; bad=1; }
  if grep '@[A-Z_]*@' <<<"$metainfo$manual"; then
    echo "a template name is left unreplaced"
    bad=1
  fi
  return $bad
}
libraries_resolve() {
  local out
  out=$(ldd "$1/usr/bin/vennix") || return 1
  ! grep 'not found' <<<"$out"
}
lintian_clean() {
  # Errors fail; warnings and notes are shown and may stay.
  local out status
  out=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)
  status=$?
  grep -v 'root privileges' <<<"$out"
  return $status
}
if [ -n "$deb" ] && [ -f "$deb" ]; then
  tree=$scratch/deb
  check "lintian finds no error" lintian_clean
  sed -n 's/^[WI]: /     &/p' "$log"
  check "dependencies are the linked libraries" deb_depends
  check "the .deb unpacks (dpkg -x)" dpkg -x "$deb" "$tree"
  check "program, menu entry, metadata, icon, manual, copyright, changelog in place" \
    deb_files "$tree"
  check "hicolor icons at 16, 32, 48 and 128 pixels" icon_sizes "$tree"
  check "the installed menu entry validates" \
    desktop-file-validate "$tree/usr/share/applications/$app_id.desktop"
  check "the installed metadata validates (appstreamcli validate --no-net)" \
    appstreamcli validate --no-net "$tree/usr/share/metainfo/$app_id.metainfo.xml"
  check "the metadata and the manual page name version $version" versions_named "$tree"
  check "the installed tree validates (appstreamcli validate-tree)" \
    appstreamcli validate-tree --no-net "$tree"
  check "the manual page and the changelog are gzip files" \
    gzip -t "$tree/usr/share/man/man6/vennix.6.gz" "$tree/usr/share/doc/vennix/changelog.gz"
  check "every library the program needs is found" libraries_resolve "$tree"
else
  fail "no .deb: the Linux program is not built in $native"
fi

# ---------------------------------------------------------------------------
section "install from the sources ($native)"
# Into a prefix that holds two of its folders already: the removal takes away
# every file and folder the install made and leaves the prefix as it was. The
# build tree's own notes of an earlier install are kept aside meanwhile.
source_install_round_trip() {
  local prefix=$scratch/prefix kept=$scratch/kept-notes before after note status=0
  mkdir -p "$prefix/bin" "$prefix/share/man" "$kept"
  for note in install_manifest.txt install_folders.txt; do
    [ -e "$native/$note" ] && mv "$native/$note" "$kept/"
  done
  before=$(find "$prefix" | sort)
  if cmake --install "$native" --prefix "$prefix" >/dev/null && [ -x "$prefix/bin/vennix" ]; then
    echo "installed: $(find "$prefix" -type f | wc -l) files"
    cmake --build "$native" --target vennix-uninstall >/dev/null || status=1
    after=$(find "$prefix" | sort)
    [ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after"); status=1; }
  else
    echo "cmake --install failed"
    status=1
  fi
  for note in install_manifest.txt install_folders.txt; do
    rm -f "$native/$note"
    [ -e "$kept/$note" ] && mv "$kept/$note" "$native/"
  done
  return $status
}
if [ -x "$native/src/platform/gtk/vennix" ]; then
  check "cmake --install, then the target vennix-uninstall leaves the prefix as it was" \
    source_install_round_trip
else
  fail "no Linux program built in $native"
fi

# ---------------------------------------------------------------------------
section "Windows release ($windows)"
dist=$(cache_value "$windows" VENNIX_DIST_DIR)
zip=
installer=
if [ -n "$dist" ] && version=$(session_version "$windows"); then
  title=$(session_caption "$version")
  zip=$dist/vennix-$version-windows.zip
  installer=$dist/vennix-$version-setup.exe
  rm -f "$zip" "$installer"
  check "the zip and the installer are made (targets windows-zip, installer)" \
    cmake --build "$windows" --target windows-zip installer
fi

zip_contents() {
  local listing expected
  listing=$(unzip -Z1 "$zip" | sort) || return 1
  expected=$(printf '%s\n' "vennix-$version-windows/" "vennix-$version-windows/README.txt" \
    "vennix-$version-windows/vennix.exe" | sort)
  echo "$listing"
  [ "$listing" = "$expected" ]
}
# A program that runs alone imports system libraries only, not the compiler's.
exe_alone() {
  local exe=$1 headers imports
  headers=$(x86_64-w64-mingw32-objdump -p "$exe") || return 1
  grep -q 'file format pei-x86-64' <<<"$headers" || { echo "not a 64-bit program"; return 1; }
  grep -Eq '^Subsystem.*\(Windows GUI\)' <<<"$headers" || { echo "not a GUI program"; return 1; }
  imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
  echo "$imports"
  ! grep -Eiq '^(libstdc\+\+|libgcc|libwinpthread|msvcp|vcruntime)' <<<"$imports"
}
# Resource names and keys are UTF-16 in the file.
has_utf16() {
  local i pattern=
  for ((i = 0; i < ${#2}; i++)); do pattern+="${2:i:1}\\x00"; done
  grep -qaP "$pattern" "$1"
}
exe_resources() {
  local exe=$1 bad=0
  has_utf16 "$exe" VS_VERSION_INFO || { echo "no version resource"; bad=1; }
  has_utf16 "$exe" "$version.0.0" || { echo "the version resource does not name $version.0.0"; bad=1; }
  has_utf16 "$exe" LOGO || { echo "no icon LOGO"; bad=1; }
  grep -qa '<assembly' "$exe" || { echo "no manifest"; bad=1; }
  grep -qa "version=\"$version.0.0\"" "$exe" || { echo "the manifest does not name $version.0.0"; bad=1; }
  return $bad
}
if [ -n "$zip" ] && [ -f "$zip" ]; then
  check "the zip holds vennix.exe and README.txt alone" zip_contents
  unzip -q "$zip" -d "$scratch/zip"
  check "vennix.exe is a 64-bit GUI program without compiler DLLs" \
    exe_alone "$scratch/zip/vennix-$version-windows/vennix.exe"
  check "vennix.exe carries its version resource, icon and manifest" \
    exe_resources "$scratch/zip/vennix-$version-windows/vennix.exe"
fi

# ---------------------------------------------------------------------------
section "installer under Wine"
wine_path() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }
window_shown() { session_windows "$title"; }
settings_written() { grep -q '^\[All\]' "$instdir/vennix.ini"; }
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vennix"
uninstall_entry() {
  local values bad=0 name
  values=$(wine reg query "$uninstall_key" | tr -d '\r') || return 1
  echo "$values"
  for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString \
    QuietUninstallString NoModify NoRepair EstimatedSize; do
    grep -q "^ *$name " <<<"$values" || { echo "no value $name"; bad=1; }
  done
  grep -Eq "^ *DisplayVersion +REG_SZ +$version\$" <<<"$values" || bad=1
  grep -Eq '^ *QuietUninstallString +REG_SZ +".*\\uninstall\.exe" /S$' <<<"$values" || bad=1
  grep -Eq '^ *NoModify +REG_DWORD +0x1$' <<<"$values" || bad=1
  grep -Eq '^ *NoRepair +REG_DWORD +0x1$' <<<"$values" || bad=1
  grep -Eq '^ *EstimatedSize +REG_DWORD +0x[0-9a-f]*[1-9a-f][0-9a-f]*$' <<<"$values" || bad=1
  return $bad
}
quiet_uninstall() {
  local line program
  line=$(wine reg query "$uninstall_key" /v QuietUninstallString | tr -d '\r' |
    sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
  echo "QuietUninstallString: $line"
  [[ $line =~ ^\"([^\"]+)\"\ /S$ ]] || return 1
  program=$(winepath -u "${BASH_REMATCH[1]}") || return 1
  timeout 300 wine "$program" /S
}
installed() { [ -f "$instdir/vennix.exe" ] && [ -f "$instdir/uninstall.exe" ] && [ -f "$shortcut" ]; }
all_gone() {
  [ ! -e "$instdir" ] && [ ! -e "$shortcut" ] && ! wine reg query "$uninstall_key" >/dev/null 2>&1
}
# Menu entries and icons Wine's menu builder would copy from the prefix into
# the player's own desktop folders (and the folders it makes for them), where
# no uninstaller removes them.
desktop_copies() { find "$HOME/.local/share" "$HOME/.config/menus" 2>/dev/null; }
no_desktop_copies() {
  local copies
  copies=$(desktop_copies)
  [ -z "$copies" ] || {
    echo "outside the prefix:"
    echo "$copies"
    return 1
  }
}
left_behind() {
  [ -e "$instdir" ] && ls -la "$instdir"
  [ -e "$shortcut" ] && echo "still there: $shortcut"
  wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r'
  all_gone
}

if [ -z "$installer" ] || [ ! -f "$installer" ]; then
  fail "no installer: the Windows program is not built in $windows"
elif ! session_start_xvfb "$scratch"; then
  fail "Xvfb starts"
else
  own_prefix=$scratch/home/wine
  export HOME=$scratch/home WINEDEBUG=-all
  # No .NET, no browser engine; session_wine keeps Wine's menu builder off.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  session_wine "$own_prefix"
  mkdir -p "$HOME"
  check "a fresh Wine prefix (wineboot -i)" \
    timeout 300 bash -c 'source "$1" && session_wine_boot' _ "$root/tools/lib/session.sh"
  instdir=$(wine_path LOCALAPPDATA)/Programs/Vennix
  shortcut="$(wine_path APPDATA)/Microsoft/Windows/Start Menu/Programs/Vennix.lnk"
  echo "     installing into $instdir"

  check "the installer runs silently (/S)" timeout 300 wine "$installer" /S
  check "program, uninstaller and Start-menu shortcut are installed" wait_for 60 installed
  check "the uninstaller is listed under HKCU" uninstall_entry
  check "no menu entry or icon outside the Wine prefix" no_desktop_copies

  # As a player starts it: through the Start-menu entry, which also proves that the
  # shortcut leads to the installed program. "start" returns at once.
  if [ -f "$shortcut" ]; then
    wine start /unix "$shortcut" >"$scratch/game.log" 2>&1
    if wait_for 180 window_shown; then
      pass "the Start-menu shortcut starts the installed game: window \"$title\""
      for window in $(window_shown); do python3 "$here/close_window.py" "$window"; done
      # Nothing else runs in this prefix: its server ends once the game has.
      check "closed, the game ends" timeout 120 wineserver -w
      check "and has written vennix.ini beside itself" wait_for 60 settings_written
    else
      fail "the Start-menu shortcut starts the installed game: window \"$title\""
      sed 's/^/     /' "$scratch/game.log" | tail -n 20
    fi
  fi

  # As Apps & features does: the command line under QuietUninstallString. The
  # uninstaller copies itself away and returns at once; the copy does the work.
  check "the uninstaller runs silently from QuietUninstallString" quiet_uninstall
  if wait_for 120 all_gone; then
    pass "program, settings, folder, shortcut and registry key are removed"
  else
    fail "program, settings, folder, shortcut and registry key are removed"
    left_behind | sed 's/^/     /'
  fi
fi

echo
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
