#!/usr/bin/env bash
# Checks the install step: installs the build given as $1 into a fresh
# prefix, looks for the program, its resources, the desktop entry and the
# shared MIME type of figure documents, asks the desktop's MIME database (when
# its tools are there) what a ".fkw" file is, and
# starts the installed program twice: the first finds its resources and
# listens, the second hands it a figure document and ends.
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
work=$(mktemp -d /tmp/avinst-XXXXXX)
first=
cleanup() {
  [[ -n $first ]] && kill "$first" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "the install step failed"; }

[[ -x $prefix/lib/animvorlas/animvorlas ]] || fail "no program in lib/animvorlas"
[[ -f $prefix/lib/animvorlas/resources/Rovirurer.std ]] || fail "no standard shapes beside the program"
[[ -f $prefix/lib/animvorlas/resources/Francais.dct ]] || fail "no dictionary beside the program"
[[ $(readlink -f "$prefix/bin/animvorlas") == $(readlink -f "$prefix/lib/animvorlas/animvorlas") ]] ||
  fail "bin/animvorlas does not lead to the program"
desktop=$prefix/share/applications/animvorlas.desktop
[[ -f $desktop ]] || fail "no desktop entry"
grep -qx "Exec=\"$prefix/bin/animvorlas\" %f" "$desktop" || fail "the desktop entry does not start the installed program with the file"
grep -qx 'MimeType=application/x-animvorlas-figure;' "$desktop" || fail "the desktop entry does not take figure documents"
[[ -f $prefix/share/mime/packages/animvorlas-figure.xml ]] || fail "no shared MIME type"

echo '<KW/>' >"$work/Carre.fkw"
if command -v update-mime-database >/dev/null; then
  grep -q '^[0-9]*:application/x-animvorlas-figure:\*\.fkw' "$prefix/share/mime/globs2" ||
    fail "the MIME database does not know \"*.fkw\""
fi
if command -v gio >/dev/null; then
  export XDG_DATA_DIRS=$prefix/share XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
  type=$(gio info -a standard::content-type "$work/Carre.fkw" | sed -n 's/^ *standard::content-type: //p')
  [[ $type == application/x-animvorlas-figure ]] || fail "a .fkw file is of type '$type'"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
fi

# The installed program, as a new user would start it.
unset ANIMVORLAS_HOME ANIMVORLAS_DOCUMENTS
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DOCUMENTS_DIR=
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$prefix/bin/animvorlas" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 200); do
  [[ -S $XDG_RUNTIME_DIR/animvorlas/KW2.socket ]] && break
  kill -0 "$first" 2>/dev/null || fail "the installed program ended at start"
  sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/animvorlas/KW2.socket ]] || fail "the installed program does not listen"
[[ -d $HOME/Documents/Tessaline/StdFiles ]] || fail "the installed program made no folders"
timeout 20 "$prefix/bin/animvorlas" "$work/Carre.fkw" || fail "the second program did not hand its file over"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
echo "check-install: the install step holds"
