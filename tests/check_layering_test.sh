#!/usr/bin/env bash
# The layering check on small trees: a sound tree passes, and each upward include or link fails,
# naming the file that breaks the rule.
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_layering.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A sound tree: text on model on platform, resources on platform, model's tests on model.
sound() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{platform,model,text,resources,tests/model,tests/support}
  cd "$work/tree" || exit 2
  echo 'vexu_library(vexu_platform)' > platform/CMakeLists.txt
  echo '#include "platform/dc.h"' > model/cell.cpp
  echo 'vexu_library(vexu_model DEPS vexu_platform vexu_resources)' > model/CMakeLists.txt
  printf '#include "model/cell.h"\n#include "platform/dc.h"\n' > text/text.cpp
  printf '# Above the model, which lies below vexu_text.\nvexu_library(vexu_text DEPS vexu_model)\n' > text/CMakeLists.txt
  echo '#include "platform/dc.h"' > resources/strings.cpp
  echo 'vexu_library(vexu_resources DEPS vexu_platform)' > resources/CMakeLists.txt
  printf '#include "model/cell.h"\n#include "tests/support/page.h"\n' > tests/model/cell_test.cpp
  echo 'vexu_tests(model LIBS vexu_model)' > tests/model/CMakeLists.txt
}

# name | file | line appended to it | what the report must name (empty: the check passes)
cases=(
  "sound tree|model/cell.cpp|#include \"model/cell.h\"|"
  "model includes text|model/cell.cpp|#include \"text/text.h\"|model/cell.cpp includes text/"
  "model links text|model/CMakeLists.txt|target_link_libraries(vexu_model PUBLIC vexu_text)|model/CMakeLists.txt links vexu_text"
  "model names text in its DEPS|model/CMakeLists.txt|vexu_library(vexu_cell DEPS vexu_platform vexu_text)|links vexu_text"
  "resources include the model|resources/strings.cpp|#include \"model/cell.h\"|resources/strings.cpp includes model/"
  "resources link settings|resources/CMakeLists.txt|target_link_libraries(vexu_resources PUBLIC vexu_settings)|links vexu_settings"
  "platform links its wx part's user|platform/CMakeLists.txt|target_link_libraries(vexu_platform_wx PUBLIC vexu_model)|links vexu_model"
  "model's tests include text|tests/model/cell_test.cpp|#include \"text/text.h\"|tests/model/cell_test.cpp includes text/"
  "model's tests include text's tests|tests/model/cell_test.cpp|#include \"tests/text/fixture.h\"|includes text/"
  "model's tests link text|tests/model/CMakeLists.txt|vexu_tests(more LIBS vexu_model vexu_text)|tests/model/CMakeLists.txt links vexu_text"
  "wx outside its backend|model/cell.cpp|#include <wx/window.h>|wx included outside platform/wx/"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name file line expect <<< "$row"
  sound
  echo "$line" >> "$file"
  report=$("$check" "$work/tree")
  rc=$?
  if [[ -z $expect ]]; then
    [[ $rc -eq 0 ]] || { echo "FAIL $name: rejected a sound tree: $report"; failures=$((failures + 1)); }
  elif [[ $rc -eq 0 || $report != *"$expect"* ]]; then
    echo "FAIL $name: exit $rc, report: $report"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "all ${#cases[@]} trees judged right"
exit $((failures > 0))
