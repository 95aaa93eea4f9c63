#!/usr/bin/env bash
# A scripted session through every menu entry, with large insertions and
# deletions, run under a memory checker:
#   scripted_session.sh PROGRAM [CHECKER ARGS...]
# e.g. with "valgrind --leak-check=full --error-exitcode=1", or with no
# checker for a sanitizer build (leak checking on). Passes when the program
# ends with status 0 after going through every entry as scripted.
set -euo pipefail

program=$1
shift

# A tour of every entry of the program's table (--entries): its choice, its
# sample's lines, the key back to the menu; an entry added to the table is
# run under the checker too.
tour=$("$program" --entries | tail -n +2 | while IFS=$'\t' read -r choice _ sample; do
    printf '%s\n' "$choice"
    for line in $sample; do
        printf '%s\n' "$line"
    done
    printf '\n'
done)

session() {
    # 150 insertions of values spread over -1000..1000, then the extremes.
    for i in $(seq 1 150); do
        printf '7\n%d\n\n' $(((i * 7919) % 2001 - 1000))
    done
    printf '7\n2147483647\n\n7\n-2147483648\n\n'
    printf '1\n\n2\n\n3\n\n4\n\n5\n\n6\n0\n\n6\n-1\n\n'
    # A deletion of most of the list, Josephus three ways, then a deletion of
    # everything and every entry on the empty list.
    printf '8\n-900\n900\n\n'
    printf '9\n\n\n\n\n9\n2000\n3\n7\n\n9\n1\n0\n-5\n\n'
    printf '8\n-2147483648\n2147483647\n\n'
    printf '1\n\n2\n\n3\n\n4\n\n5\n\n6\n4\n\n9\n\n\n\n\n'
    # Every entry of the table once, with its sample.
    printf '%s\n\n' "$tour"
    # The list grows again and the program ends through the farewell.
    for i in $(seq 1 50); do
        printf '7\n%d\n\n' "$i"
    done
    printf '0\n10\n\n'
}

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
session | "$@" "$program" >"$out" || status=$?
if [ "$status" -ne 0 ]; then
    echo "scripted session: exit status $status" >&2
    exit 1
fi

# Every entry ran as scripted and no line was taken for something else.
for expected in "The intersection Link List is:" "The difference set of the Link Lists is:" \
    "The union Link List is:" "The merge ascending Link List is:" "The second list is" "There is : " "There is no two numbers" \
    "The list after insertion:" "elements deleted." "is the winner." "Thank you for using~byebye~"; do
    if ! grep -qF "$expected" "$out"; then
        echo "scripted session: \"$expected\" never shown" >&2
        exit 1
    fi
done
if grep -qF "Invalid. Please input again" "$out"; then
    echo "scripted session: a scripted line was refused" >&2
    exit 1
fi
echo "scripted session: every entry ran; no memory error or leak reported"
