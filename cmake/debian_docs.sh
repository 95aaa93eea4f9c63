#!/bin/sh
# Writes the two files a Debian package carries in /usr/share/doc/PACKAGE,
# made from the project's own LICENSE and CHANGELOG.md:
#   copyright     machine-readable (DEP-5), holding the licence's full text;
#   changelog.gz  the changelog in Debian's format, compressed with gzip -9n.
# Usage: debian_docs.sh PACKAGE MAINTAINER LICENSE CHANGELOG.md OUTPUT_DIR
set -eu

package=$1
maintainer=$2
license=$3
changelog=$4
out=$5
here=$(dirname "$0")

# The licence's name in the copyright file is Debian's name for it, so the
# file is checked to be the licence that name stands for.
if ! grep -q '^MIT License$' "$license" ||
    ! grep -q '^Permission is hereby granted, free of charge' "$license"; then
    echo "debian_docs.sh: $license is not the MIT licence; update the licence name here" >&2
    exit 1
fi
holder=$(sed -n 's/^Copyright (c) //p' "$license")
if [ -z "$holder" ]; then
    echo "debian_docs.sh: $license has no \"Copyright (c) YEAR HOLDER\" line" >&2
    exit 1
fi

mkdir -p "$out"
{
    printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
    printf 'Upstream-Name: %s\n' "$package"
    printf 'Upstream-Contact: %s\n\n' "$maintainer"
    printf 'Files: *\nCopyright: %s\nLicense: Expat\n' "$holder"
    # The text after the copyright line, each line indented by one blank and
    # each empty line written as " .".
    awk 'found && /^$/ { print " ."; next }
         found { print " " $0 }
         /^Copyright \(c\) / { found = 1; getline }' "$license"
} >"$out/copyright.tmp"
mv "$out/copyright.tmp" "$out/copyright"

awk -v output=debian -v package="$package" -v maintainer="$maintainer" \
    -f "$here/changelog.awk" "$changelog" >"$out/changelog.tmp"
gzip -9n -c "$out/changelog.tmp" >"$out/changelog.gz"
rm -f "$out/changelog.tmp"
