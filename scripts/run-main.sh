#!/usr/bin/env bash
# The main job from the terminal: optimize every zone of the warehouse roof example and print
# the chosen configurations with their design strengths and costs.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
"$build/bin/vzdia" optimize "$build/examples/warehouse.dia"
