#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the binary Debian package of Rechnolo into dist/ with debhelper (debian/) and checks it
# with lintian, which must report no error and no warning. Installs what is missing first
# (scripts/install-deps.sh deb), so it works on a fresh Debian 12 machine, as root or as a user
# with sudo. Install the result with: sudo apt-get install ./dist/rechnolo_<version>_<arch>.deb
#
# The package is built from the committed tree (git archive of HEAD): a file that git does not
# hold, or a change not yet committed, never ends up in it. Two builds of the same commit give
# the same bytes, wherever and whenever they run.
#
#   scripts/build-deb.sh                        build dist/<package>.deb and run lintian
#   scripts/build-deb.sh --check-reproducible   build the commit a second time, in another folder
#                                               and later, and compare the two packages byte by
#                                               byte; show what differs if they do
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

check_reproducible=0
case "${1:-}" in
    "") ;;
    --check-reproducible) check_reproducible=1 ;;
    *)
        echo "usage: $0 [--check-reproducible]" >&2
        exit 2
        ;;
esac

scripts/install-deps.sh deb

if ! git rev-parse --verify -q HEAD >/dev/null; then
    echo "error: $PWD holds no git commit to build from" >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
if [[ -n $(git status --porcelain --untracked-files=normal) ]]; then
    echo "note: the package is built from commit $commit; changes and files not committed are left out"
fi

# Every time stamp in the package (file times, the manual pages' gzip headers) is the time of
# the commit, so that a later build of the same commit is the same.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH

# Builds HEAD in the folder $1 (made afresh) and leaves the package there. dpkg-buildpackage
# writes into debian/ and puts the package beside the source folder, so the source is a copy
# in $1/source. debhelper maps the build folder out of the binaries (-ffile-prefix-map), so the
# folder's name does not reach the package.
build_in() {
    local stage=$1
    rm -rf "$stage"
    mkdir -p "$stage/source"
    git archive --format=tar "$commit" | tar -x -C "$stage/source"
    (cd "$stage/source" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)")
}

package=$(git show "$commit:debian/changelog" | sed -n '1s/^\([^ ]*\) .*/\1/p')
version=$(git show "$commit:debian/changelog" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="${package}_${version}_${arch}.deb"

echo "=== Building $deb from commit $commit ==="
SECONDS=0
build_in build-deb
echo "=== Built $deb in ${SECONDS} s ==="
mkdir -p dist
rm -f "dist/$deb"
cp "build-deb/$deb" dist/
echo "=== Built dist/$deb ==="

if [[ $check_reproducible -eq 1 ]]; then
    # The second build runs later (a build takes minutes) and in a folder whose path differs
    # in name and depth from the first.
    second=build-deb-again/elsewhere
    echo "=== Building $deb again in $second/ ==="
    sleep 2
    build_in "$second"
    first_hash=$(sha256sum "build-deb/$deb" | cut -d' ' -f1)
    second_hash=$(sha256sum "$second/$deb" | cut -d' ' -f1)
    echo "first build:  $first_hash  build-deb/$deb"
    echo "second build: $second_hash  $second/$deb"
    if [[ "$first_hash" == "$second_hash" ]]; then
        echo "=== Reproducible: both builds of $commit are byte-identical ==="
    else
        echo "=== NOT reproducible: the two builds differ ==="
        if command -v diffoscope >/dev/null 2>&1; then
            diffoscope "build-deb/$deb" "$second/$deb" || true
        else
            # Without diffoscope: the files whose contents differ, then the differences in
            # the member lists (names, modes, owners, times), then the control files.
            compare=build-deb-again/compare
            rm -rf "$compare"
            mkdir -p "$compare/first" "$compare/second"
            dpkg-deb -R "build-deb/$deb" "$compare/first"
            dpkg-deb -R "$second/$deb" "$compare/second"
            echo "--- files that differ ---"
            diff -r -q "$compare/first" "$compare/second" || true
            echo "--- member lists ---"
            diff <(dpkg-deb -c "build-deb/$deb") <(dpkg-deb -c "$second/$deb") || true
            echo "--- ar members ---"
            diff <(ar tv "build-deb/$deb") <(ar tv "$second/$deb") || true
        fi
        exit 1
    fi
fi

# Errors and warnings fail the build; informational and pedantic notes are shown only.
echo "=== lintian dist/$deb ==="
lintian --fail-on error,warning --display-info --pedantic "dist/$deb"
echo "=== lintian: no errors, no warnings ==="
