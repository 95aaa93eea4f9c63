#!/usr/bin/env bash
# Checks what a user installs, without installing anything into this machine:
#   check_packages.sh BUILD_DIR [WINDOWS_BUILD_DIR]
# BUILD_DIR is a Linux build with the tests and the manual page;
# WINDOWS_BUILD_DIR, when given, a Windows build (mingw-w64) to pack as a zip
# and run under Wine.
#  1. `cmake --install` into a fresh prefix: exactly the expected files, and
#     the installed program runs scripted sessions with the expected bytes.
#  2. `cpack -G DEB`: the control fields; `dpkg-deb --contents` lists exactly
#     the expected files; the binary is stripped and hardened (no hardening
#     tag from lintian, hardening-check passes); unpacked with `dpkg-deb -x`,
#     the program runs the sessions; lintian reports no error; the manual
#     page renders without a warning and lists every option of --help.
#  3. A build configured without help2man: `cpack -G DEB` refuses to make a
#     .deb without its manual page, and says help2man.
#  4. `cpack -G ZIP`: exactly the expected files; the .exe keeps ASLR
#     (high-entropy too) and NX; the unpacked .exe runs the sessions under
#     Wine.
# The last line of output sums up what was checked.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
windows_build=${2:+$(cd "$2" && pwd)}
sessions=$build/tests/installed_tests
out=$build/packages
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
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
share/linklist-demo/check_harness.cpp
share/linklist-demo/check_trace.py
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
[ "$(field Recommends)" = "g++, gdb" ] || fail "Recommends: $(field Recommends), not g++, gdb (--check uses them)"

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
drwxr-xr-x root/root ./usr/share/linklist-demo/
-rw-r--r-- root/root ./usr/share/linklist-demo/check_harness.cpp
-rw-r--r-- root/root ./usr/share/linklist-demo/check_trace.py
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

# Hardening: no hardening-* tag at any level (the run above shows the
# informational ones too), and hardening-check passes on the packaged
# binary. Its control-flow check needs the C runtime's start files built
# with CET (IBT, SHSTK), without which no program linked here is marked;
# where they are not (Debian 12), it is skipped and the program's own code
# is checked for the endbr64 that -fcf-protection puts at its functions.
if grep -E '^[EWIPX]: .*hardening-' "$out/lintian.log"; then
    fail "lintian finds the packaged binary not hardened"
fi
program=$unpacked/usr/bin/linklist-demo
hardening_options=()
start_file=$("$compiler" -print-file-name=Scrt1.o)
if ! readelf --notes "$start_file" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
    hardening_options+=(--nocfprotection)
    [ "$(objdump --disassemble "$program" | grep -c endbr64)" -gt 0 ] ||
        fail "$program: no endbr64, not built with -fcf-protection"
fi
hardening-check "${hardening_options[@]}" "$program" >"$out/hardening-check.log" 2>&1 || {
    cat "$out/hardening-check.log"
    fail "hardening-check fails on the packaged binary"
}
echo ".deb: control fields, contents, stripped and hardened binary, sessions, manual page checked;" \
    "lintian: $lintian_counts"
deb_note=".deb checked (lintian: $lintian_counts; hardening-check passed)"

# ------------------------------------------------------------ no help2man
# A build configured where help2man is not found (find_program's answer
# given in advance) makes no manual page, so `cpack -G DEB` must refuse.
bare=$out/no-help2man
cmake -S "$here/../.." -B "$bare" -DCMAKE_CXX_COMPILER="$compiler" -DLINKLIST_BUILD_TESTS=OFF \
    -DLINKLIST_HELP2MAN=LINKLIST_HELP2MAN-NOTFOUND >"$out/no-help2man-configure.log" 2>&1 ||
    { cat "$out/no-help2man-configure.log"; fail "configuring without help2man failed"; }
grep -q 'help2man not found' "$out/no-help2man-configure.log" ||
    fail "configuring without help2man does not warn about it"
if cpack --config "$bare/CPackConfig.cmake" -G DEB -B "$bare/packages" >"$out/no-help2man-cpack.log" 2>&1; then
    fail "cpack -G DEB made a package without the manual page"
fi
grep -q 'help2man' "$out/no-help2man-cpack.log" ||
    { cat "$out/no-help2man-cpack.log"; fail "cpack -G DEB refused without naming help2man"; }
if find "$bare" -name '*.deb' | grep -q .; then
    fail "a .deb was left behind: $(find "$bare" -name '*.deb')"
fi
echo "without help2man: cpack -G DEB refuses, naming help2man"
deb_note="$deb_note; refused without help2man"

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
exe=$out/zip-root/$folder/linklist-demo.exe

# The .exe keeps what Windows needs for ASLR (a relocatable image, with
# high-entropy addresses) and NX.
pe_objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
dll_characteristics=$("$pe_objdump" -p "$exe" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" <<<"$dll_characteristics" ||
        fail "linklist-demo.exe lacks $flag: $dll_characteristics"
done

# The Windows tests' Wine prefix, brought up (or made) and stopped afterwards.
prefix=$build/tests/wine-prefix
sh "$here/../support/wine_prefix.sh" start "$prefix"
trap 'sh "$here/../support/wine_prefix.sh" stop "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
run_sessions "$exe" "$(command -v wine)"
echo "zip: the expected files; the .exe has ASLR and NX and runs the sessions under Wine"
echo "packaging: $deb_note; zip checked under Wine"
