#!/usr/bin/env bash
# Makes the installer of a build twice, each time from scratch, and checks that both are the same
# bytes: signed and all.
#   check-reproducible.sh <make-installer> <x86|x64> <bin folder> <key> <cert> <version>
set -euo pipefail
make_installer=$1 arch=$2 bin=$3 key=$4 cert=$5 version=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$("$make_installer" "$arch" "$bin" "$work/first" "$key" "$cert" "$version")
second=$("$make_installer" "$arch" "$bin" "$work/second" "$key" "$cert" "$version")
cmp "$first" "$second"
echo "identical: $(basename "$first"), $(stat -c %s "$first") bytes"
