#!/usr/bin/env bash
# Checks what a user installs, without installing anything into this machine:
#   check_packages.sh BUILD_DIR [WINDOWS_BUILD_DIR]
# BUILD_DIR is a Linux build with the tests and the manual page;
# WINDOWS_BUILD_DIR, when given, a Windows build (mingw-w64) to pack as a zip
# and run under Wine.
#  1. `cmake --install` into a fresh prefix: exactly the expected files, and
#     the installed program runs scripted sessions with the expected bytes.
#  2. `cpack -G DEB`: the control fields; `dpkg-deb --contents` lists exactly
#     the expected files; the binary is stripped; unpacked with `dpkg-deb -x`,
#     the program runs the sessions; lintian reports no error; the manual
#     page renders without a warning and lists every option of --help.
#  3. `cpack -G ZIP`: exactly the expected files; the unpacked .exe runs the
#     sessions under Wine.
# The last line of output sums up what was checked.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
windows_build=${2:+$(cd "$2" && pwd)}
sessions=$build/tests/installed_tests
out=$build/packages
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "check_packages.sh: $*" >&2
    exit 1
}

# Compares a listing with the expected one, line for line.
same_listing() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" != "$actual" ]; then
        diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
        fail "$what: not the expected files"
    fi
}

# Runs the scripted sessions on a program (under Wine when $2 is given).
run_sessions() {
    local program=$1 wine=${2:-}
    LINKLIST_INSTALLED_PROGRAM=$program LINKLIST_INSTALLED_WINE=$wine "$sessions" --gtest_brief=1 \
        >"$out/sessions.log" 2>&1 || {
        cat "$out/sessions.log"
        fail "sessions failed for $program"
    }
}

# ------------------------------------------------------------ cmake --install
stage=$out/stage
cmake --install "$build" --prefix "$stage" >/dev/null
same_listing "cmake --install" "bin/linklist-demo
share/doc/linklist-demo/CHANGELOG.md
share/doc/linklist-demo/LICENSE
share/doc/linklist-demo/README.md
share/man/man1/linklist-demo.1.gz" "$(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
run_sessions "$stage/bin/linklist-demo"
echo "cmake --install: the expected files; the installed program runs the sessions"

# ------------------------------------------------------------ Debian package
deb=$out/linklist-demo_${version}_amd64.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack-deb.log" 2>&1 ||
    { cat "$out/cpack-deb.log"; fail "cpack -G DEB failed"; }
[ -f "$deb" ] || fail "no $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = linklist-demo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@example\.org\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ "$(field Depends)" =~ ^libc6\ \(\>=\ [0-9.]+\) ]] || fail "Depends not computed: $(field Depends)"

doc=./usr/share/doc/linklist-demo
same_listing "dpkg-deb --contents" "drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/linklist-demo
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root $doc/
-rw-r--r-- root/root $doc/README.md
-rw-r--r-- root/root $doc/changelog.gz
-rw-r--r-- root/root $doc/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/linklist-demo.1.gz" \
    "$(dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }')"

unpacked=$out/deb-root
dpkg-deb -x "$deb" "$unpacked"
if readelf --sections --wide "$unpacked/usr/bin/linklist-demo" | grep -Eq '\.(symtab|debug_info)'; then
    fail "usr/bin/linklist-demo is not stripped"
fi
run_sessions "$unpacked/usr/bin/linklist-demo"

# The manual page: no warning from groff (all of them on) nor from man, and
# the version in its footer.
page=$unpacked/usr/share/man/man1/linklist-demo.1.gz
groff_warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$groff_warnings" ] || fail "the manual page: $groff_warnings"
if command -v man >/dev/null 2>&1; then
    man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$man_warnings" ] || fail "the manual page: $man_warnings"
fi
zcat "$page" | grep -q "^\.TH .*\"linklist-demo $version\"" || fail "the manual page does not carry version $version"
# Its options section holds every option that --help lists.
zcat "$page" | grep -q '^\.SH OPTIONS' || fail "the manual page has no section OPTIONS"
options=$("$unpacked/usr/bin/linklist-demo" --help | sed -n 's/^  \(-[[:alnum:]], \)\{0,1\} *\(--[[:alnum:]-]*\).*/\2/p')
[ -n "$options" ] || fail "--help lists no option"
for option in $options; do
    zcat "$page" | grep -qF -- "${option//-/\\-}" || fail "the manual page lacks $option"
done

# lintian: every tag is shown; an error fails the run.
lintian_status=0
lintian --allow-root --fail-on error --display-info --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 ||
    lintian_status=$?
cat "$out/lintian.log"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors (status $lintian_status)"
lintian_counts="$(grep -c '^E: ' "$out/lintian.log" || true) errors, $(grep -c '^W: ' "$out/lintian.log" || true) warnings"
echo ".deb: control fields, contents, stripped binary, sessions, manual page checked; lintian: $lintian_counts"
deb_note=".deb checked (lintian: $lintian_counts)"

# ------------------------------------------------------------ Windows zip
if [ -z "$windows_build" ]; then
    echo "packaging: $deb_note"
    exit 0
fi
zip=$out/linklist-demo-$version-win64.zip
cpack --config "$windows_build/CPackConfig.cmake" -G ZIP -B "$out" >"$out/cpack-zip.log" 2>&1 ||
    { cat "$out/cpack-zip.log"; fail "cpack -G ZIP failed"; }
folder=linklist-demo-$version-win64
same_listing "the zip" "$folder/CHANGELOG.txt
$folder/LICENSE.txt
$folder/README.txt
$folder/linklist-demo.exe" "$(unzip -Z1 "$zip" | LC_ALL=C sort)"
unzip -q "$zip" -d "$out/zip-root"

# The Windows tests' Wine prefix, brought up (or made) and stopped afterwards.
prefix=$build/tests/wine-prefix
sh "$here/../wine_prefix.sh" start "$prefix"
trap 'sh "$here/../wine_prefix.sh" stop "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
run_sessions "$out/zip-root/$folder/linklist-demo.exe" "$(command -v wine)"
echo "zip: the expected files; the unpacked .exe runs the sessions under Wine"
echo "packaging: $deb_note; zip checked under Wine"
