# Sourced by the shell harnesses: a temporary folder `work`, the private
# session of session.py (`session_start [--display [SCREEN]] [--bus]
# [--accessibility]`, its environment exported here), and a cleanup that stops
# what the harness records with `track PID` (latest first), then the session,
# which stops and reports anything else the run left. Helpers `fail`,
# `within`; `show_logs` may be redefined. With `session_keep` set to a folder,
# the logs are copied there at the end. Sets `session_dir`.
session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tolverane-${session_name:-harness}.XXXXXX")
tracked=()
keeper=''

show_logs() {
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 60 "$log"; }
    done
}

fail() {
    echo "FAILED: $*" >&2
    show_logs >&2
    exit 1
}

# Polls a command every 0.1 s for at most $1 seconds.
within() {
    local end=$((SECONDS + $1))
    shift
    while ((SECONDS < end)); do
        "$@" >/dev/null && return 0
        sleep 0.1
    done
    return 1
}

track() { tracked+=("$@"); }

session_cleanup() {
    local status=$? pid i
    # Clients before the display and the buses they use.
    for ((i = ${#tracked[@]} - 1; i >= 0; i--)); do
        kill "${tracked[i]}" 2>/dev/null
    done
    for _ in $(seq 50); do
        local alive=''
        for pid in "${tracked[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ -z "$alive" ] && break
        sleep 0.1
    done
    for pid in "${tracked[@]}"; do kill -9 "$pid" 2>/dev/null; done
    if [ -n "$keeper" ]; then
        kill "$keeper" 2>/dev/null
        if ! wait "$keeper"; then
            cat "$work/session.log" >&2
            status=1
        fi
    fi
    if [ -n "${session_keep:-}" ]; then
        mkdir -p "$session_keep" && cp "$work"/*.log "$session_keep"/ 2>/dev/null
    fi
    rm -rf "$work"
    exit "$status"
}
trap session_cleanup EXIT
trap 'exit 130' INT TERM HUP

session_start() {
    /usr/bin/python3 -I -B "$session_dir/session.py" --work "$work" "$@" \
        >"$work/session.env" 2>"$work/session.log" &
    keeper=$!
    ready() { grep -qx ready "$work/session.env" || ! kill -0 "$keeper" 2>/dev/null; }
    within 30 ready
    grep -qx ready "$work/session.env" || fail "the session did not start: $(cat "$work/session.log")"
    local line
    while IFS= read -r line; do
        case "$line" in
        ready) ;;
        -*) unset "${line#-}" ;;
        *) export "${line?}" ;;
        esac
    done <"$work/session.env"
}
