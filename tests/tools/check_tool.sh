#!/bin/sh
# Runs a test tool and checks its outcome.
#   check_tool.sh OUTPUT TOOL ARGS...   the tool succeeds and leaves OUTPUT, not empty (a PNG when
#                                       OUTPUT ends in .png)
#   check_tool.sh --fails TOOL ARGS...  the tool fails and says that it cannot read its input
set -u
if [ "$1" = "--fails" ]; then
    shift
    if message=$("$@" 2>&1); then
        echo "expected a failure: $*"
        exit 1
    fi
    case "$message" in
    *"cannot read"*) exit 0 ;;
    *) echo "no clear message: $message"; exit 1 ;;
    esac
fi
output=$1
shift
mkdir -p "$(dirname "$output")"
rm -f "$output"
"$@" || { echo "failed ($?): $*"; exit 1; }
[ -s "$output" ] || { echo "no output: $output"; exit 1; }
case "$output" in
*.png)
    [ "$(head -c 4 "$output" | tail -c 3)" = "PNG" ] || { echo "not a PNG: $output"; exit 1; } ;;
esac
exit 0
