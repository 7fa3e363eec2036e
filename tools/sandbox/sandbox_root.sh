#!/usr/bin/env bash
# Builds and runs the sandbox root in which the real Tolvane runs: a mounted file system
# whose only content is the program, what it needs to show its window, and the files put
# there for it. Run inside a private mount namespace (unshare -m --propagation private)
# as root; used by tests/e2e/run.sh and tools/sandbox/try.sh.
#
#   sandbox_root.sh populate ROOT PROGRAM   copy the program, its libraries, the Qt xcb
#                                           plugin, one font and a fontconfig into ROOT
#   sandbox_root.sh seal ROOT               mount proc and sysfs inside ROOT, then stop
#                                           unless the program's mount table shows only
#                                           ROOT as "/" (ext4) with /proc and /sys
#   sandbox_root.sh run ROOT DISPLAY [COOKIE [PIDFILE]]
#                                           start the program under chroot on the X
#                                           display (reached through its abstract
#                                           socket), with an optional xauth cookie file
#                                           ("" for none); PIDFILE gets the program's
#                                           process id, which its windows carry
#   sandbox_root.sh boot WORK PROGRAM DISPLAY COOKIE PIDFILE [FILE...]
#                                           all of it in one: mount the image WORK/disk.img
#                                           on WORK/root, populate it, write each FILE (a
#                                           name ending in / is made a folder), seal, run
set -euo pipefail

die() { echo "sandbox: $*" >&2; exit 1; }

libs() { ldd "$1" | awk '$2 == "=>" && $3 ~ /^\// {print $3} $1 ~ /^\/.*ld-linux/ {print $1}'; }

populate() {
  local root=$1 program=$2 qxcb font f
  qxcb=$(find /usr/lib -path '*qt6/plugins/platforms/libqxcb.so' -print -quit)
  [ -n "$qxcb" ] || die "the Qt xcb platform plugin is not installed (qt6-qpa-plugins)"
  font=$(find /usr/share/fonts -name 'DejaVuSans.ttf' -print -quit)
  [ -n "$font" ] || die "no DejaVuSans.ttf (fonts-dejavu-core)"
  mkdir -p "$root/app" "$root/tmp/xdg" "$root/etc/fonts" "$root/dev" "$root/proc" "$root/sys"
  chmod 700 "$root/tmp/xdg"
  cp -L "$program" "$root/app/Tolvane"
  for f in $(libs "$program") /bin/cat $(libs /bin/cat) /usr/bin/env $(libs /usr/bin/env) \
           "$qxcb" $(libs "$qxcb") "$font"; do
    cp -L --parents "$f" "$root/"
  done
  printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts</dir><cachedir>/tmp/fontconfig</cachedir></fontconfig>\n' \
    > "$root/etc/fonts/fonts.conf"
  mknod -m 666 "$root/dev/null" c 1 3
  mknod -m 666 "$root/dev/urandom" c 1 9
}

seal() {
  local root=$1 view expected
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  view=$(chroot "$root" /bin/cat /proc/self/mountinfo |
         awk '{for (i = 7; $i != "-"; i++); print $5, $(i + 1)}' | sort)
  expected=$(printf '/ ext4\n/proc proc\n/sys sysfs\n' | sort)
  if [ "$view" != "$expected" ]; then
    echo "mount check: the sandbox's mount table holds $(paste -sd, <<<"$view" | sed 's/,/, /g');" \
         "not starting" >&2
    exit 3
  fi
  echo "mount check: the sandbox's mount table holds only $(paste -sd, <<<"$view" | sed 's/,/, /g')"
}

run() {
  local root=$1 display=$2 cookie=${3:-} pidfile=${4:-} auth=() pid
  if [ -n "$cookie" ]; then
    cp "$cookie" "$root/tmp/.Xauthority"
    auth=(XAUTHORITY=/tmp/.Xauthority)
  fi
  local status=0
  # chroot and env replace themselves with the program: the process id stays the same
  chroot "$root" /usr/bin/env -i DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME=/tmp \
    XDG_RUNTIME_DIR=/tmp/xdg FONTCONFIG_FILE=/etc/fonts/fonts.conf "${auth[@]}" /app/Tolvane &
  pid=$!
  [ -z "$pidfile" ] || echo "$pid" > "$pidfile"
  wait "$pid" || status=$?
  echo "program exit status $status"
}

boot() {
  local work=$1 program=$2 display=$3 cookie=$4 pidfile=$5 root=$1/root f
  shift 5
  mount -o loop "$work/disk.img" "$root"
  populate "$root" "$program"
  for f in "$@"; do
    case $f in
      */) mkdir -p "$root/$f" ;;
      *) mkdir -p "$root/$(dirname "$f")"; echo "sample file $f" > "$root/$f" ;;
    esac
  done
  seal "$root"
  run "$root" "$display" "$cookie" "$pidfile"
}

[ "$(id -u)" = 0 ] || die "needs root"
command=${1:-}
shift || true
case "$command" in
  populate) [ $# = 2 ] || die "usage: populate ROOT PROGRAM"; populate "$@" ;;
  seal)     [ $# = 1 ] || die "usage: seal ROOT"; seal "$@" ;;
  run)      [ $# -ge 2 ] || die "usage: run ROOT DISPLAY [COOKIE [PIDFILE]]"; run "$@" ;;
  boot)     [ $# -ge 5 ] || die "usage: boot WORK PROGRAM DISPLAY COOKIE PIDFILE [FILE...]"; boot "$@" ;;
  *)        die "usage: sandbox_root.sh populate|seal|run|boot ..." ;;
esac
