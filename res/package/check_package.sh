#!/usr/bin/env bash
# Inspects a built package: it holds exactly the files of files.txt under /usr (dpkg-deb
# -c), every one owned by root, and lintian finds no error in it. Prints lintian's other
# findings. Exit status 0 only when all holds.
#
#   bash res/package/check_package.sh PACKAGE.deb [FILES.txt]
set -euo pipefail

deb=${1:?usage: check_package.sh PACKAGE.deb [FILES.txt]}
list=${2:-$(dirname "$0")/files.txt}
[ -f "$deb" ] || { echo "package-check: no package at $deb (make package builds it)" >&2; exit 1; }
for tool in dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "package-check: missing $tool" >&2; exit 1; }
done
failed=0

# contents: every non-directory entry, as a path below /usr
contents=$(dpkg-deb -c "$deb")
held=$(awk '$1 !~ /^d/ {print $6}' <<<"$contents" | sed 's|^\./usr/||' | sort)
wanted=$(grep -v '^$' "$list" | sort)
if [ "$held" != "$wanted" ]; then
  echo "package-check: the package does not hold exactly the listed files:"
  diff <(echo "$wanted") <(echo "$held") | sed -n 's/^</  listed, missing:/p; s/^>/  held, not listed:/p' || true
  failed=1
else
  echo "package-check: $(wc -l <<<"$held") files, as listed"
fi
outside=$(awk '{print $6}' <<<"$contents" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || { echo "package-check: entries outside /usr:"; echo "$outside"; failed=1; }
owners=$(awk '$2 != "root/root" {print $2, $6}' <<<"$contents")
[ -z "$owners" ] || { echo "package-check: not owned by root:"; echo "$owners"; failed=1; }

# lintian: errors fail, everything else is shown
if report=$(lintian --fail-on error -I -E --pedantic "$deb" 2> >(grep -v "root privileges is not recommended" >&2)); then
  echo "package-check: lintian finds no error"
else
  echo "package-check: lintian finds errors"
  failed=1
fi
[ -z "$report" ] || sed 's/^/  /' <<<"$report"
exit "$failed"
