#!/usr/bin/env bash
# The web page's end-to-end tests in headless Chromium: installs the browser
# driver (playwright-core, locked by package-lock.json; it drives the system's
# Chromium and downloads no browser) when it is missing, then runs them
# against the built page. Builds nothing.
#
#   tests/web/run.sh [PAGE_FOLDER]     (default build/web/page)
#   E2E_ONLY="name ..." runs only those scenarios.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
page=${1:-$root/build/web/page}
[ -f "$page/vennix.js" ] || { echo "web e2e: no page in $page (build the web preset)" >&2; exit 2; }
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
exec node "$here/e2e.js" "$page"
