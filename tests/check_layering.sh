#!/usr/bin/env bash
# The layering of the source tree, proved on both its includes and its libraries' links: only
# platform/wx/ and the program's main include wxWidgets, and every folder uses only itself and the
# folders below it, in its #include lines and in the libraries its CMakeLists files link. The tests
# of a folder (tests/<folder>/) are held to their folder's rule, a header of another folder's tests
# counting as that folder. Usage: check_layering.sh [source tree] (default: this script's tree).
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
status=0

hits=$(grep -rlE '#include *<wx/' --include='*.h' --include='*.cpp' . | grep -vE '^\./(platform/wx/|app/main\.cpp|build)' || true)
if [[ -n "$hits" ]]; then echo "wx included outside platform/wx/:"; echo "$hits"; status=1; fi

# The folders each folder may use besides itself. outside/, settings/ and resources/ lie side by
# side on platform/; each layer above them may use everything below it.
base="platform outside settings resources"
declare -A below=(
  [platform]=""
  [outside]="platform"
  [settings]="platform"
  [resources]="platform"
  [model]="$base"
  [text]="$base model"
  [reader]="$base model text"
  [view]="$base model text reader"
  [dialogs]="$base model text reader view"
  [app]="$base model text reader view dialogs"
)

# Whether folder may use used; a name that is no folder of the layering (tests/support, a system
# library) is not the layering's business.
allowed() {
  local folder=$1 used=$2
  [[ $used == "$folder" || -z ${below[$used]+set} || " ${below[$folder]} " == *" $used "* ]]
}

# The includes of the files under path, held to folder's rule.
check_includes() {
  local folder=$1 path=$2 line file used
  while IFS= read -r line; do
    file=${line%%:*}
    used=${line#*\"}
    used=${used#tests/}
    used=${used%%/*}
    if ! allowed "$folder" "$used"; then
      echo "$file includes $used/ (above $folder/)"
      status=1
    fi
  done < <(grep -rHoE '#include *"[a-z_]+/([a-z_]+/)?' "$path" --include='*.h' --include='*.cpp' || true)
}

# The vexu_* libraries named in the CMakeLists files under path (comments left out), held to
# folder's rule: vexu_<name>[_<part>] is the library of folder <name>.
check_links() {
  local folder=$1 path=$2 file library used
  while IFS= read -r file; do
    for library in $(sed 's/#.*//' "$file" | grep -oE '\bvexu_[a-z_]+' | sort -u); do
      used=${library#vexu_}
      used=${used%%_*}
      if ! allowed "$folder" "$used"; then
        echo "$file links $library (above $folder/)"
        status=1
      fi
    done
  done < <(find "$path" -name CMakeLists.txt)
}

for folder in "${!below[@]}"; do
  for path in "$folder" "tests/$folder"; do
    [[ -d $path ]] || continue
    check_includes "$folder" "$path"
    check_links "$folder" "$path"
  done
done
exit $status
