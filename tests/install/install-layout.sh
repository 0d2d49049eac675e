#!/bin/sh
# Installs the build into a temporary prefix, validates what the desktop reads
# from it, and starts the installed program as a new user of a read-only
# prefix, and a portable copy of the program folder, each once.
# Usage: install-layout.sh BUILD_DIR
set -eu
build=$1
root=$(mktemp -d)
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
prefix=$root/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/kestrane bin/countdown share/kestrane/kestrane.htm share/kestrane/grid.grd \
    share/kestrane/gridNon.grd share/icons/hicolor/scalable/apps/com.brellwick.Kestrane.svg \
    share/icons/hicolor/scalable/apps/com.brellwick.Hourvane.svg; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix"/share/applications/com.brellwick.Kestrane.desktop \
    "$prefix"/share/applications/com.brellwick.Hourvane.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/com.brellwick.Kestrane.metainfo.xml

# Starts $1 for the user whose home is $2 and ends it with SIGTERM once its
# single-copy guard listens.
run_once() {
    mkdir -p "$2/runtime"
    chmod 700 "$2/runtime"
    HOME=$2 XDG_CONFIG_HOME=$2/.config XDG_DATA_HOME=$2/.local/share XDG_RUNTIME_DIR=$2/runtime \
        QT_QPA_PLATFORM=offscreen "$1" &
    pid=$!
    tries=0
    until [ -S "$2/runtime/Kestrane" ]; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || { kill $pid; echo "$1 did not start"; exit 1; }
        sleep 0.1
    done
    kill -TERM $pid
    wait $pid || { echo "$1 ended with $?"; exit 1; }
}

chmod -R a-w "$prefix"
run_once "$prefix/bin/kestrane" "$root/user"
data=$root/user/.local/share/kestrane
cmp "$data/grid.grd" "$prefix/share/kestrane/grid.grd"
cmp "$data/gridNon.grd" "$prefix/share/kestrane/gridNon.grd"
[ "$(stat -c %a "$data")" = 700 ] || { echo "data folder open to others"; exit 1; }
[ -z "$(find "$prefix" -newer "$data/grid.grd" -type f)" ] || { echo "wrote into the prefix"; exit 1; }

cp -r "$build/bin" "$root/portable"
run_once "$root/portable/kestrane" "$root/other"
[ ! -e "$root/other/.local/share/kestrane" ] || { echo "portable copy used the data folder"; exit 1; }
echo "installed layout and portable copy: fine"
