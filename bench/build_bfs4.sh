#!/usr/bin/env bash
# Builds bfs 4.1.4 as a speed peer of the bench: a find-compatible program whose I/O threads
# open each directory from its parent's descriptor and read its first entries there, while
# its main thread matches. Nothing of it goes into Tolvane; it is only timed against.
#
#   bash bench/build_bfs4.sh TARBALL OUT_DIR [JOBS]
#
# TARBALL is bfs-4.1.4.tar.gz, the release's source (0BSD licence, in the tarball); it is
# checked against the digest below before anything of it runs. OUT_DIR receives the source
# tree and the build; the build's output goes to OUT_DIR.build.log. Debian 12's liburing is
# too old for bfs 4, so it is built without io_uring; its other optional libraries are taken
# when present. Prints the path of the built program; builds nothing when it is already there.
set -euo pipefail

SHA256=e5554a1d63015697077e2c369c6331567a8d3f4984fde737cf5d485128e8c3c0

[ $# -ge 2 ] || { echo "usage: bash bench/build_bfs4.sh TARBALL OUT_DIR [JOBS]" >&2; exit 2; }
tarball=$1
out=$2
jobs=${3:-4}
if [ -x "$out/bin/bfs" ]; then
  echo "$out/bin/bfs"
  exit 0
fi
[ -f "$tarball" ] || { echo "build_bfs4.sh: no bfs 4.1.4 source at $tarball" >&2; exit 1; }
digest=$(sha256sum -- "$tarball" | cut -d' ' -f1)
if [ "$digest" != "$SHA256" ]; then
  echo "build_bfs4.sh: $tarball is not the bfs 4.1.4 release (sha256 $digest)" >&2
  exit 1
fi
parent=$(dirname -- "$out")
mkdir -p -- "$parent"
work=$(mktemp -d "$parent/bfs-4.1.4.unpack.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
tar -xzf "$tarball" -C "$work"
[ -d "$work/bfs-4.1.4" ] || { echo "build_bfs4.sh: $tarball holds no bfs-4.1.4 folder" >&2; exit 1; }
rm -rf -- "$out"
mv -- "$work/bfs-4.1.4" "$out"
log="$out.build.log"
if ! ( cd "$out" && ./configure --enable-release --without-liburing && make -j"$jobs" ) >"$log" 2>&1; then
  tail -n 5 -- "$log" >&2
  echo "build_bfs4.sh: bfs 4.1.4 did not build; see $log" >&2
  exit 1
fi
"$out/bin/bfs" --version | head -n 1 >&2
echo "$out/bin/bfs"
