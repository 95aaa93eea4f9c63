#!/bin/sh
# Makes the manual page linklist-demo(1) with help2man: the synopsis and the
# options from the program's own --help, the version from its --version, the
# rest from the include file; then compresses it with gzip -9n. The page's
# date is the release day (SOURCE_DATE_EPOCH), so the same sources always
# give the same bytes.
# Usage: man_page.sh PROGRAM HELP2MAN INCLUDE_FILE VERSION EPOCH OUTPUT.1.gz
set -eu

program=$1
help2man=$2
include=$3
version=$4
epoch=$5
output=$6
page=${output%.gz}

# The program reads standard input only when it shows the menu; /dev/null
# keeps a program that does not know --help from waiting for a key.
answer=$("$program" --version </dev/null 2>/dev/null || true)
if [ "$answer" != "linklist-demo $version" ]; then
    # Until the program has --help and --version, a stand-in answers for it
    # with what is true of it: it takes no options.
    echo "man_page.sh: warning: $program does not answer --version; the manual page lists no options" >&2
    program=$page.stand-in
    cat >"$program" <<EOF
#!/bin/sh
if [ "\$1" = --version ]; then
    echo "linklist-demo $version"
else
    printf 'Usage: linklist-demo\n\nThis version takes no options; arguments are ignored.\n'
fi
EOF
    chmod +x "$program"
fi

SOURCE_DATE_EPOCH=$epoch "$help2man" --no-info --section=1 --include="$include" \
    --output="$page" "$program" </dev/null
gzip -9n -c "$page" >"$output"
