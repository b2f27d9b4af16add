#!/usr/bin/env bash
# The whole open and save of a large page (read, first layout, first paint, save) by the editor's
# code, beside libxml2's xmllint reading and writing the same page as HTML (without its depth
# limit, which would stop it early on this page); each three times, with
# the wall time and the peak memory of every run.
# Usage: bench/open_save.sh BUILD_DIR [MEGABYTES]   (default 8)
set -euo pipefail
build=${1:?usage: bench/open_save.sh BUILD_DIR [MEGABYTES]}
size=${2:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VEXU_HOME="$work/home"
"$build/bench/open_save" make "$work/page.htm" "$size"
run() {
    local name=$1
    shift
    for _ in 1 2 3; do
        /usr/bin/time -o "$work/time" -f "$name: %e s, %M KB peak" "$@" >/dev/null 2>&1
        cat "$work/time"
    done
}
for _ in 1 2; do
    run "open_save" "$build/bench/open_save" "$work/page.htm" "$work/ours.htm"
    run "xmllint --html --huge" xmllint --html --huge --output "$work/theirs.htm" "$work/page.htm"
done
