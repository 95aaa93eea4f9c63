#!/bin/sh
# The Wine prefix that the Windows tests share.
#   wine_prefix.sh start DIR   creates DIR as a prefix (seconds, the first
#                              time) or brings it up to date, and keeps its
#                              server up for a minute after the last program
#   wine_prefix.sh stop DIR    stops its server and every program left in it
set -eu
export WINEPREFIX="$2" WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and there is nothing to fetch.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

case "$1" in
start)
    mkdir -p "$WINEPREFIX"
    cd "$WINEPREFIX"
    wineserver -p60 2>/dev/null || true # already up from an earlier run
    wineboot -i >/dev/null 2>&1
    ;;
stop)
    wineserver -k 2>/dev/null || true # not running: nothing to stop
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
