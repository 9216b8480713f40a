#!/usr/bin/env bash
# Builds the binary Debian package of Rechnolo into dist/ with debhelper (debian/) and checks it
# with lintian, which must report no error and no warning. Installs what is missing first
# (scripts/install-deps.sh deb), so it works on a fresh Debian 12 machine, as root or as a user
# with sudo. Install the result with: sudo apt-get install ./dist/rechnolo_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh deb

package=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="${package}_${version}_${arch}.deb"

# dpkg-buildpackage writes into debian/ and puts the package beside the source folder, so it
# works on a copy in build-deb/ (ignored by git), without build folders, dist/ and git's data.
stage=build-deb
source="$stage/$package-$version"
rm -rf "$stage"
mkdir -p "$source"
shopt -s dotglob nullglob
for entry in *; do
    case "$entry" in
        build* | dist | .git) continue ;;
    esac
    cp -a "$entry" "$source/"
done
shopt -u dotglob nullglob

echo "=== Building $deb ==="
(cd "$source" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)")

mkdir -p dist
rm -f "dist/$deb"
mv "$stage/$deb" dist/
echo "=== Built dist/$deb ==="

# Errors and warnings fail the build; informational and pedantic notes are shown only.
echo "=== lintian dist/$deb ==="
lintian --fail-on error,warning --display-info --pedantic "dist/$deb"
echo "=== lintian: no errors, no warnings ==="
