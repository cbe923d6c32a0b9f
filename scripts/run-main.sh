#!/usr/bin/env bash
# The main job. With a display: the desktop program on the warehouse roof example. Without one:
# optimize every zone of the example from the terminal and print the chosen configurations with
# their design strengths and costs, then say how to start the window.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
example="$build/examples/warehouse.dia"
# The window opens the example designed (built beside it), so that its zones show their
# configurations at once.
designed="$build/examples/warehouse-designed.dia"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x "$build/bin/vzdia-gui" ]]; then
  [[ -f "$designed" ]] && example="$designed"
  exec "$build/bin/vzdia-gui" "$example"
fi
"$build/bin/vzdia" optimize "$example"
echo
echo "No display found (\$DISPLAY is not set), so the design ran in the terminal."
echo "To work in the window, start the desktop program on a machine with a display:"
echo "    $build/bin/vzdia-gui $example"
echo "or under a virtual display:  xvfb-run -a $build/bin/vzdia-gui $example"
