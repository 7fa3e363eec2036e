#!/bin/sh
# Runs a validator on a generated file. Passes only when the validator succeeds and says
# nothing beyond the lines matching ACCEPT (an extended regular expression).
#
#   validator_is_quiet.sh ACCEPT COMMAND [ARG...]
accept=$1
shift
out=$("$@" 2>&1)
status=$?
[ -n "$out" ] && printf '%s\n' "$out"
[ "$status" -eq 0 ] || { echo "validator failed with status $status"; exit 1; }
rest=$(printf '%s\n' "$out" | grep -Ev -e "$accept" -e '^[[:space:]]*$')
[ -z "$rest" ] || { echo "validator reported more than it may"; exit 1; }
