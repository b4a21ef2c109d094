#!/usr/bin/env bash
# Runs a test program in a Wine prefix of its own whose desktop has the given density (the
# LogPixels of "HKCU\Control Panel\Desktop", which Wine answers for every window), on a virtual
# display of its own large enough for the main window at 200 %. The program finds the density it
# should see in LUMVEX_EXPECT_DPI.
#
#   run-at-dpi.sh <dpi> <prefix folder> program.exe [arguments...]
set -eu
dpi=$1 prefix=$2
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export LUMVEX_WINEPREFIX=$prefix LUMVEX_LOGPIXELS=$dpi LUMVEX_EXPECT_DPI=$dpi
source "$root/scripts/wine-env"
"$root/scripts/wine-prefix"
unset DISPLAY
status=0
xvfb-run -a -s "-screen 0 2600x1800x24" "$root/scripts/wine-run" "$@" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
exit $status
