#!/usr/bin/env bash
# Renders the sample with the main job's defaults and keeps its contact sheet as
# docs/contact-sheet.png, the picture the README shows, re-encoded without its alpha.
# Usage: docs/update-contact-sheet.sh
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/main-job.sh"
python3 "$here/docs/opaque_png.py" "$here/build/pip-render-out/contact.png" \
  "$here/docs/contact-sheet.png"
