#!/usr/bin/env bash
# The main job: installs the Debian packages the build needs when they are missing, builds the
# release configuration of the engine and its sample host, and renders the sample effect into
# PNG frames and a contact sheet. Arguments are handed to the tool (for example
# --size 1280x720 or --frames 30; --help lists them all).
# Usage: scripts/main-job.sh [pip-render options]; JOBS sets the build's parallel jobs
# (default: one per processor).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/release"
out="$here/build/pip-render-out"

bash "$here/scripts/install-deps.sh"

echo "== build (release)"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOM_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target pip-render

# The default folder comes first, so that an --out among the arguments wins; the tool then
# prints where the frames and the contact sheet really are.
echo "== render the sample"
"$build/bin/pip-render" --out "$out" "$@"
