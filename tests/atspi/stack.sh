# Sourced by the scripts of this folder: a private Xvfb display (no window
# manager), session bus and accessibility bus, and a cleanup that stops them
# and whatever the script records in `pids`. Sets `work`, `here`, `DISPLAY`,
# `DBUS_SESSION_BUS_ADDRESS`; helpers `fail` and `within`.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tolverane-atspi.XXXXXX")
xvfb_pid='' bus_pid='' launcher_pid='' a11y_bus_pid='' program_pid='' driver_pid=''
# Anything else the script starts, stopped first.
pids=''

show_logs() {
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
    done
}

cleanup() {
    local pid
    # Clients before the display and the buses they use.
    for pid in $pids $driver_pid $program_pid $launcher_pid $a11y_bus_pid $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    for _ in $(seq 50); do
        local alive=''
        for pid in $pids $driver_pid $program_pid $launcher_pid $a11y_bus_pid $bus_pid $xvfb_pid; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ -z "$alive" ] && break
        sleep 0.1
    done
    for pid in $pids $driver_pid $program_pid $launcher_pid $a11y_bus_pid $bus_pid $xvfb_pid; do
        kill -9 "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "FAILED: $*" >&2
    show_logs >&2
    exit 1
}

# Polls a command every 0.1 s for at most $1 seconds.
within() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

launcher=''
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher not found (Debian package at-spi2-core)"

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
within 10 grep -q '^[0-9][0-9]*$' "$work/display" || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The accessibility bus's socket lives under XDG_RUNTIME_DIR, named by display.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER

dbus-daemon --session --nofork --print-address=3 3>"$work/bus.address" >"$work/bus.log" 2>&1 &
bus_pid=$!
within 10 grep -q . "$work/bus.address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
# Asked before the launcher owns its name, the bus would start a second one.
name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
within 10 name_owned || fail "the accessibility bus launcher did not start"
dbus-send --session --print-reply --reply-timeout=10000 --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >"$work/a11y.address" 2>&1 || fail "no accessibility bus address"
# The launcher's own bus daemon, so that it is stopped even if the launcher is not.
a11y_bus_pid=$(ps -o pid= --ppid "$launcher_pid" | tr -d ' ' | head -n 1)

