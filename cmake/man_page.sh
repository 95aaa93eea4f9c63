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

# The program must answer --version with this build's version before help2man
# asks it; /dev/null keeps a program that shows the menu instead from waiting.
answer=$("$program" --version </dev/null 2>/dev/null | head -n 1 || true)
if [ "$answer" != "linklist-demo $version" ]; then
    echo "man_page.sh: $program --version says \"$answer\", not \"linklist-demo $version\"" >&2
    exit 1
fi

SOURCE_DATE_EPOCH=$epoch "$help2man" --no-info --section=1 --include="$include" \
    --output="$page" "$program" </dev/null
gzip -9n -c "$page" >"$output"
