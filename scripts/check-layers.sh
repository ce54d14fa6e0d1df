#!/usr/bin/env bash
# Checks the include rules of the layers: platform/ includes only itself,
# geometry/ only itself and platform/, and no engine file (all of src/ but
# src/qt/) includes a Qt header or qt/.  Prints each offending include and
# fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
while IFS= read -r -d '' file; do
  folder=${file#src/}
  folder=${folder%%/*}
  [[ $folder == qt ]] && continue
  lineno=0
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    delim=${BASH_REMATCH[1]}
    target=${BASH_REMATCH[2]}
    why=
    if [[ $target == qt/* || ($delim == '<' && $target =~ ^Q[A-Za-z]) ]]; then
      why="an engine file includes Qt"
    elif [[ $delim == '"' && $folder == platform && $target != platform/* ]]; then
      why="platform/ includes only platform/"
    elif [[ $delim == '"' && $folder == geometry && $target != geometry/* && $target != platform/* ]]; then
      why="geometry/ includes only geometry/ and platform/"
    fi
    if [[ -n $why ]]; then
      close='"'
      [[ $delim == '<' ]] && close='>'
      echo "$file:$lineno: includes $delim$target$close ($why)" >&2
      status=1
    fi
  done <"$file"
done < <(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)

if [[ $status -ne 0 ]]; then
  echo "check-layers: include rules broken" >&2
else
  echo "check-layers: include rules hold"
fi
exit $status
