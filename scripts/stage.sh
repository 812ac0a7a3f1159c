# Sourced by the build scripts: `stage NAME COMMAND...` runs one stage and
# prints its wall time. Where TOLVERANE_STAGE_TIMES names a file, the time is
# also added there, so that the whole run can print every stage's at its end.
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    stage_took "$name" $((SECONDS - start))
}

# NAME SECONDS: prints and records a time measured some other way.
stage_took() {
    printf '== %s: %s\n' "$1" "$(stage_minutes "$2")"
    if [[ -n ${TOLVERANE_STAGE_TIMES:-} ]]; then
        printf '%s\t%s\n' "$1" "$2" >>"$TOLVERANE_STAGE_TIMES"
    fi
}

stage_minutes() {
    printf '%d min %02d s' $(($1 / 60)) $(($1 % 60))
}
