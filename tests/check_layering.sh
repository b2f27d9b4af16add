#!/usr/bin/env bash
# Only platform/wx/ and the program's main may include wxWidgets; lower layers never include higher ones.
set -u
cd "$(dirname "$0")/.."
status=0
hits=$(grep -rlE '#include *<wx/' --include='*.h' --include='*.cpp' . | grep -vE '^\./(platform/wx/|app/main\.cpp|build)' || true)
if [[ -n "$hits" ]]; then echo "wx included outside platform/wx/:"; echo "$hits"; status=1; fi
# folder: folders it must not include
rules=(
  "platform:outside settings model text reader view dialogs app resources"
  "outside:settings model text reader view dialogs app"
  "settings:model text reader view dialogs app"
  "model:view dialogs app reader"
  "text:view dialogs app reader"
  "reader:view dialogs app"
)
for rule in "${rules[@]}"; do
  dir=${rule%%:*}
  [[ -d $dir ]] || continue
  for banned in ${rule#*:}; do
    bad=$(grep -rlE "#include \"$banned/" "$dir" --include='*.h' --include='*.cpp' | grep -v '^platform/wx/' || true)
    if [[ -n "$bad" ]]; then echo "$dir includes $banned/:"; echo "$bad"; status=1; fi
  done
done
exit $status
