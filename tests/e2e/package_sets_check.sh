#!/usr/bin/env bash
# The Makefile's two package sets, read from what `make -n` would install for each target:
# every package try installs is one test installs, and try installs none of the packages
# only the suite needs.
#
#   package_sets_check.sh SOURCE_DIR
set -euo pipefail

src=${1:?usage: package_sets_check.sh SOURCE_DIR}

# Packages only the suite needs: none of them may come with make try.
test_only=(
  libgtest-dev       # GoogleTest
  libgmock-dev       # GoogleMock
  xvfb               # the suite's X servers
  xdotool            # the end-to-end run's keystrokes
  x11-apps           # xwd for window pictures
  x11-utils          # xprop, xwininfo
  openbox            # the end-to-end run's window manager
  desktop-file-utils # desktop-file-validate
  appstream          # appstreamcli validate
  lintian            # package-check
  python3            # the accessibility checks
  dbus               # their session bus
  at-spi2-core       # the accessibility bus
  python3-pyatspi    # its client
  weston             # the Wayland run's compositor
  clang              # the fuzz build
  libclang-rt-14-dev # libFuzzer
)

# installs TARGET: the package list deps checks for that target, one per line
installs() {
  local out
  out=$(DISPLAY=:0 make -n --no-print-directory -C "$src" "$1" 2>/dev/null) || true
  grep -o 'for p in [^;]*;' <<<"$out" | head -1 | sed 's/^for p in //; s/;$//' | tr ' ' '\n' |
    grep -v '^$' | sort -u
}

try=$(installs try)
test=$(installs test)
[ -n "$try" ] || { echo "packages: make -n try shows no package list"; exit 1; }
[ -n "$test" ] || { echo "packages: make -n test shows no package list"; exit 1; }
failed=0
extra=$(comm -23 <(echo "$try") <(echo "$test"))
if [ -n "$extra" ]; then
  echo "packages: try installs what test does not:" $extra; failed=1
fi
for p in "${test_only[@]}"; do
  if grep -qx -- "$p" <<<"$try"; then echo "packages: try installs the test-only $p"; failed=1; fi
  if ! grep -qx -- "$p" <<<"$test"; then echo "packages: test does not install $p"; failed=1; fi
done
echo "packages: try installs $(wc -l <<<"$try"), test $(wc -l <<<"$test")"
exit $failed
