#!/usr/bin/env bash
# The main job from the terminal: design one steel deck configuration and print the result.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
"$build/bin/vzdia" calc examples/steel-deck-calc.json --text
