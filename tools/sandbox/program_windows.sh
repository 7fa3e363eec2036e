# shellcheck shell=bash disable=SC2154
# The user, from outside: the sandboxed program's own windows, found by its process id and
# by nothing else, so a window of another process is never driven. Sourced by the scripts
# that drive the program (tests/e2e/run.sh, tools/sandbox/sweep_shot.sh) once they have
# started `sandbox_root.sh boot` with the pid file "$work/pid" as the process $sandbox_pid;
# they define die and work, and get pid and main.

# wait_for_program: sets pid to the program's process id once the sandbox has written it
wait_for_program() {
  for _ in $(seq 300); do
    [ -s "$work/pid" ] && break
    kill -0 "$sandbox_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/pid" ] || { cat "$work/sandbox.log"; die "the program never started"; }
  pid=$(cat "$work/pid")
}
# windows NAME: the program's visible windows whose name matches NAME, one id a line
windows() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null || true; }
wait_for() {  # wait_for NAME COUNT: until COUNT visible windows of the program have that name
  for _ in $(seq 300); do
    [ "$(windows "$1" | wc -l)" -ge "$2" ] && return 0
    kill -0 "$sandbox_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# press ID KEYS: focus that window, then type the keys
press() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.2; xdotool key --clearmodifiers "$2"; }
# start_sweep NAME: once the main window shows, types NAME into its name field (Tab from
# the first control) and presses Enter; main is the window's id
start_sweep() {
  wait_for '^Tolvane$' 1 || { cat "$work/sandbox.log"; die "the window never showed"; }
  main=$(windows '^Tolvane$' | head -1)
  sleep 0.5
  press "$main" Tab
  xdotool type --delay 40 "$1"
  xdotool key Return
}
